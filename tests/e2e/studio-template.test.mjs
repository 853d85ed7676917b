// The page templates hold each placeholder exactly as often as it is filled, and the pages the
// build assembled hold only the ones a run fills, with the images, the name and the version in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, readFileSync, readdirSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { scratchFolder } from '../harness/scratch.mjs';
import { WEB, PAGES, readWeb, readTemplate, assembledPage } from './lib/template.mjs';

const EXPECTED = {
  __TOKEN__: 1, __PAGECSS__: 1, __STUDIOJS__: 1, __EMBLEM__: 4, __LOGO__: 2,
  __CREDITJSON__: 1, __TITLE__: 3, __VERSION__: 1, __PUZZLE__: 0,
};

// What a run fills, per assembled page.
const RUN_TIME = {
  'studio.html': { __TOKEN__: 1, __CREDITJSON__: 1, __PUZZLE__: 0 },
  'print.html': { __TOKEN__: 0, __CREDITJSON__: 1, __PUZZLE__: 1 },
};

const count = (text, key) => text.split(key).length - 1;
const MARKER = /\/\*@include /;

test('placeholders in the studio template', () => {
  const page = readTemplate('studio.html');
  for (const [key, times] of Object.entries(EXPECTED)) assert.equal(count(page, key), times, key);
});

test('the scripts and styles put into the pages bring no placeholder of their own', () => {
  const own = ['studio/page.js', 'print/main.js'];
  const files = readdirSync(WEB, { recursive: true }).filter((name) => /\.(js|css|json)$/.test(name) && !own.includes(name));
  assert.ok(files.includes('studio/controller.js') && files.includes('studio.css'), files.join(' '));
  for (const name of files) {
    const text = readWeb(name);
    assert.doesNotMatch(text, /__[A-Z]+__/, name);
    assert.doesNotMatch(text, MARKER, name);
  }
});

test('the assembled pages: only what a run fills is left; images, name and version are in', () => {
  const image = (type, file) => `data:image/${type};base64,` + readFileSync(path.join(WEB, file)).toString('base64');
  const version = /project\(velorin VERSION (\d+\.\d+\.\d+)/.exec(readFileSync(path.join(WEB, '../CMakeLists.txt'), 'utf8'))[1];
  for (const [name, left] of Object.entries(RUN_TIME)) {
    const page = assembledPage(name);
    const template = readTemplate(name);
    assert.deepEqual([...new Set(page.match(/__[A-Z]+__/g) ?? [])].sort(), Object.keys(left).filter((key) => left[key] > 0).sort(), name);
    for (const [key, times] of Object.entries(left)) assert.equal(count(page, key), times, `${key} in ${name}`);
    assert.doesNotMatch(page, MARKER, name);
    assert.equal(count(page, image('png', 'emblem.png')), count(template, '__EMBLEM__'), `emblem in ${name}`);
    assert.equal(count(page, image('webp', 'logo.webp')), count(template, '__LOGO__'), `logo in ${name}`);
  }
  const studio = assembledPage('studio.html');
  assert.ok(studio.includes(`<title>Velorin | Kelmora</title>`));
  assert.ok(studio.includes(`גרסה ${version}.`), version);
});

// The solving page's security policy names its script by digest, so the bundles must not change
// with the run or with where the sources lie: assembled again from a copy elsewhere, every page is
// the same bytes.
test('the pages assemble to the same bytes from a copy of the sources in another folder', () => {
  const copy = scratchFolder('velorin-pages-');
  cpSync(WEB, path.join(copy, 'elsewhere', 'web'), { recursive: true });
  const version = /project\(velorin VERSION (\d+\.\d+\.\d+)/.exec(readFileSync(path.join(WEB, '../CMakeLists.txt'), 'utf8'))[1];
  const out = path.join(copy, 'pages');
  execFileSync('cmake', [`-DWEB=${path.join(copy, 'elsewhere', 'web')}`, `-DOUT=${out}`, '-DESBUILD=esbuild',
    '-DPRODUCT=Velorin', `-DVERSION=${version}`, '-P', path.join(WEB, '../cmake/pages.cmake')]);
  for (const name of ['studio.html', 'print.html', 'solve.html']) {
    assert.ok(readFileSync(path.join(out, name)).equals(readFileSync(path.join(PAGES, name))), name);
  }
});
