// The page templates hold each placeholder exactly as often as it is filled, and the pages the
// build assembled hold only the ones a run fills, with the images, the name and the version in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { WEB, readWeb, assembledPage } from './lib/template.mjs';

const EXPECTED = {
  __TOKEN__: 1, __PAGECSS__: 1, __PAGEJS__: 1, __EMBLEM__: 4, __LOGO__: 2,
  __CREDITJSON__: 1, __TITLE__: 3, __VERSION__: 1, __PUZZLE__: 0, __SCRIPTDIGESTS__: 1, __STYLEDIGESTS__: 1,
};

// What a run fills, per assembled page.
const RUN_TIME = {
  'studio.html': { __TOKEN__: 1, __CREDITJSON__: 1, __PUZZLE__: 0 },
  'print.html': { __TOKEN__: 0, __CREDITJSON__: 1, __PUZZLE__: 1 },
};

const count = (text, key) => text.split(key).length - 1;
const INCLUDE = /\/\*@include ([A-Za-z0-9_./-]+)\*\//g;
const MARKER = /\/\*@include /;

test('placeholders in the studio template', () => {
  const page = readWeb('studio.html');
  for (const [key, times] of Object.entries(EXPECTED)) assert.equal(count(page, key), times, key);
});

test('the pasted scripts and styles bring no placeholder of their own', () => {
  const pasted = ['sheet.css', 'board.js', 'sheet.js'];
  for (const page of ['studio.html', 'print.html']) {
    for (const [, name] of readWeb(page).matchAll(INCLUDE)) pasted.push(name);
  }
  assert.ok(pasted.includes('controller.js') && pasted.includes('studio.css'), pasted.join(' '));
  for (const name of pasted) {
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
    const template = readWeb(name);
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
