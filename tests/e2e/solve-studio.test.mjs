// The classroom mode in the studio: the puzzle built there, solved on the whole screen with a mouse
// along every placed word; Escape and the close button return to the studio as it was; the save
// button writes the solving page into the puzzles folder.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { axeViolations } from '../harness/axe.mjs';
import { browserSession } from '../harness/session.mjs';
import { buildPuzzle, gridLetters, openOptions, openStudio, sentRecord } from '../harness/studio.mjs';
import { counted, endsOf, mouseDrag, ringed } from './lib/solve.mjs';

let page;
let record;
const session = browserSession({
  async setUp({ browser }) {
    page = await openStudio(browser, { width: 1280, height: 720 });
    await buildPuzzle(page);
    record = await sentRecord(page);
  },
});

async function open() {
  await page.click('#solve');
  await page.locator('#solveLayer .solve__board svg').waitFor();
}

test('every placed word of a built puzzle is found by dragging along it; the view passes axe', async () => {
  const before = await gridLetters(page);
  await open();
  assert.equal(await page.evaluate(() => document.activeElement.className), 'solve__board');
  assert.equal(await page.textContent('#solveLayer .solve__title'), record.title || 'תפזורת');
  const n = record.grid.length;
  const box = await page.locator('.solve__board').boundingBox();
  assert.ok(Math.abs(box.width - box.height) < 1 && box.height > 500, JSON.stringify(box));
  // The studio behind it is out of reach.
  assert.equal(await page.evaluate(() => document.getElementById('app').inert), true);
  for (const [i, place] of record.places.entries()) {
    await mouseDrag(page, n, endsOf(place));
    assert.deepEqual(await counted(page), [i + 1, record.words.length], JSON.stringify(place));
  }
  assert.equal((await ringed(page)).length, record.words.length);
  assert.equal(await page.isVisible('#solveLayer .solve__done'), true);
  // axe reads the view once the celebration's flying bits have left the done message.
  await page.waitForSelector('.solve__burst', { state: 'detached' });
  assert.deepEqual(await axeViolations(page, '#solveLayer'), []);

  // Escape returns to the studio as it was, the focus back on the button.
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#solveLayer'), false);
  assert.equal(await page.evaluate(() => document.getElementById('app').inert), false);
  await page.waitForFunction(() => document.activeElement.id === 'solve');
  assert.deepEqual(await gridLetters(page), before);
  assert.deepEqual(page.errors, []);
});

test('opened again, the words found are still found; the close button returns too', async () => {
  await open();
  assert.deepEqual(await counted(page), [record.words.length, record.words.length]);
  await page.click('text=להתחיל מחדש');
  assert.deepEqual(await counted(page), [0, record.words.length]);
  // Hint: a cell pulses; the solution: every word ringed, none counted as found.
  await page.click('text=💡 רמז');
  assert.equal(await page.locator('.solve__pulse').count(), 1);
  await page.click('text=הצגת הפתרון');
  assert.equal(await page.locator('.solve__ring--shown').count(), record.words.length);
  assert.deepEqual(await counted(page), [0, record.words.length]);
  // Escape during a selection ends the selection only.
  await page.focus('.solve__board');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#solveLayer'), true);
  await page.click('[aria-label="סגירה וחזרה לעריכה"]');
  assert.equal(await page.isVisible('#solveLayer'), false);
});

test('"שמירה לפתרון במחשב" saves "<title>.html" into the puzzles folder', async () => {
  await page.fill('#title', 'כלי כתיבה');
  await page.click('#html');
  await page.locator('#toast:not([hidden])').waitFor();
  assert.equal(await page.textContent('#toastText'), 'נשמר: כלי כתיבה.html');
  assert.ok(existsSync(path.join(session.sandbox.puzzlesFolder, 'כלי כתיבה.html')));
  await page.click('#toastX');
});

test('a shaped board is solved on its shape: letters only on its cells, every word found', async () => {
  await openOptions(page);
  await page.selectOption('#shape', 'heart');
  await buildPuzzle(page);
  const shaped = await sentRecord(page);
  assert.ok(Array.isArray(shaped.mask));
  await open();
  const rows = await page.locator('#solveLayer .board__row').evaluateAll((texts) => texts.map((t) => t.textContent));
  const inside = shaped.mask.map((row) => row.replaceAll('0', '').length);
  assert.deepEqual(rows.map((row) => row.length), inside);
  assert.equal(await page.locator('#solveLayer .board__outline').count(), 1);
  const n = shaped.grid.length;
  for (const [i, place] of shaped.places.entries()) {
    await mouseDrag(page, n, endsOf(place));
    assert.deepEqual(await counted(page), [i + 1, shaped.words.length], JSON.stringify(place));
  }
  await page.keyboard.press('Escape');
  assert.deepEqual(page.errors, []);
});
