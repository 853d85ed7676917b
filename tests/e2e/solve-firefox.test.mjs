// The saved solving page in Firefox (Debian's firefox-esr, driven by puppeteer-core over WebDriver
// BiDi): opened from the file system, a word is found by a drag and the page asks for nothing.
// Skipped, saying why, where Firefox or puppeteer-core is not installed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { api } from '../harness/http.mjs';
import { Sandbox, stop } from '../harness/program.mjs';
import { endsOf, eightWords } from './lib/solve.mjs';

const FIREFOX = process.env.FIREFOX || '/usr/bin/firefox-esr';
const puppeteer = await import('puppeteer-core').then((m) => m.default, () => null);
const missing = !existsSync(FIREFOX) ? `Firefox is not installed (${FIREFOX}; Debian's package firefox-esr)`
  : puppeteer === null ? 'puppeteer-core is not installed (npm install)' : false;

test('in Firefox: the saved page opened from a file finds a word by a drag and makes no request', { skip: missing }, async () => {
  const sandbox = new Sandbox();
  const program = await sandbox.start();
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: FIREFOX, headless: true });
  try {
    const record = eightWords();
    const reply = await api(program, '/api/html', JSON.stringify(record));
    assert.equal(reply.status, 200, reply.text);
    const file = JSON.parse(reply.text).path;

    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    const requests = [];
    const problems = [];
    page.on('request', (r) => requests.push(r.url()));
    page.on('pageerror', (err) => problems.push(err.message));
    page.on('console', (m) => {
      if (m.type() === 'error' || m.type() === 'warn') problems.push(m.text());
    });
    const url = pathToFileURL(file).href;
    await page.goto(url);
    await page.waitForSelector('.solve__board svg');
    const count = () => page.$eval('.solve__count', (e) => e.textContent);
    assert.equal(await count(), 'נמצאו 0 מתוך 8');

    // The first word, from its first letter to its last, through the cells between.
    const box = await (await page.$('.solve__board')).boundingBox();
    const n = record.grid.length;
    const unit = box.width / n;
    const at = ({ r, c }) => [box.x + box.width - (c + 0.5) * unit, box.y + (r + 0.5) * unit];
    const [from, to] = endsOf(record.places[0]);
    await page.mouse.move(...at(from));
    await page.mouse.down();
    await page.mouse.move(...at(to), { steps: 8 });
    await page.mouse.up();
    assert.equal(await count(), 'נמצאה מילה אחת מתוך 8');
    assert.deepEqual(await page.$$eval('.solve__item--found .solve__word', (e) => e.map((x) => x.textContent)), [record.words[0]]);
    assert.equal(await page.$$eval('.solve__ring', (e) => e.length), 1);
    assert.deepEqual(requests.filter((u) => u !== url), [], 'no request beyond the file');
    assert.deepEqual(problems, []);

    // The log does see a request in Firefox: a page without the policy that asks for an image.
    const control = path.join(path.dirname(file), 'control.html');
    writeFileSync(control, '<!doctype html><meta charset="utf-8"><img src="http://127.0.0.1:47899/x.png">');
    await page.goto(pathToFileURL(control).href);
    await page.waitForFunction(() => document.images[0].complete);
    assert.ok(requests.some((u) => u.startsWith('http://127.0.0.1:47899/')), 'the request log works');
  } finally {
    await browser.close();
    await stop(program);
  }
});
