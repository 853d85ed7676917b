// The preview: building from typed words, the two tabs, and the live updates that
// change the sheet without rebuilding the grid.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BASE } from '../harness/port.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, buildPuzzle, gridLetters, WORDS } from '../harness/studio.mjs';
import { readBoard } from '../harness/board.mjs';

let page;
const session = browserSession({
  async setUp({ browser }) { page = await openStudio(browser); },
});

// The cells a ring runs over, from its line's end points in cell units (x mirrored).
async function ringedCells() {
  const lines = await page.locator('.paper svg line').evaluateAll((all) =>
    all.map((l) => ['x1', 'y1', 'x2', 'y2'].map((a) => Number(l.getAttribute(a)))));
  const n = Math.sqrt((await gridLetters(page)).length);
  const cells = new Set();
  for (const [x1, y1, x2, y2] of lines) {
    const [c1, r1, c2, r2] = [n - x1 - 0.5, y1 - 0.5, n - x2 - 0.5, y2 - 0.5];
    const steps = Math.max(Math.abs(c2 - c1), Math.abs(r2 - r1));
    for (let k = 0; k <= steps; k++) {
      cells.add((r1 + Math.sign(r2 - r1) * k) * n + (c1 + Math.sign(c2 - c1) * k));
    }
  }
  return { lines: lines.length, cells };
}

test('the page adds nothing global but the board, drawSheet and the sheets\' pages', async () => {
  // A page of the same origin, so the browser offers it the same interfaces.
  const blank = await session.browser.newPage();
  await blank.goto(BASE + '/no-such-page');
  const own = await blank.evaluate(() => Object.getOwnPropertyNames(window));
  await blank.close();
  const added = await page.evaluate((known) => Object.getOwnPropertyNames(window)
    .filter((name) => !known.includes(name)), own);
  assert.deepEqual(added, ['board', 'drawSheet', 'sheetPages']);
});

test('before any build: empty state, no tabs, action buttons off', async () => {
  assert.equal(await page.isVisible('#empty'), true);
  assert.equal(await page.isVisible('#tabs'), false);
  for (const id of ['print', 'pdf', 'docx']) assert.equal(await page.isDisabled('#' + id), true, id);
  assert.equal(await page.textContent('#count'), '0 מילים');
});

test('a build from a typed list shows the preview and enables the buttons', async () => {
  await page.fill('#title', 'חגי תשרי');
  await buildPuzzle(page);
  assert.equal(await page.isVisible('#empty'), false);
  assert.equal(await page.isVisible('#tabs'), true);
  assert.equal(await page.textContent('#make'), '🔀 ערבוב מחדש');
  for (const id of ['print', 'pdf', 'docx']) assert.equal(await page.isEnabled('#' + id), true, id);
  assert.equal(await page.textContent('.paper .sheet__title'), 'חגי תשרי');
  assert.equal(await page.locator('.paper .sheet__list span').count(), WORDS.length);
  assert.equal(await page.locator('#stage .paper').count(), 1);
});

test('the answers tab rings every word and dims exactly the other cells', async () => {
  await page.click('#tAnswers');
  assert.equal(await page.getAttribute('#tAnswers', 'aria-selected'), 'true');
  assert.equal(await page.getAttribute('#tPuzzle', 'aria-selected'), 'false');
  const { lines, cells } = await ringedCells();
  assert.equal(lines, 2 * WORDS.length);
  const { dim } = await page.locator('.paper .sheet').evaluate(readBoard);
  dim.forEach((isDim, i) => assert.equal(isDim, !cells.has(i), `cell ${i}`));
  assert.match(await page.textContent('.paper .sheet__title'), /^פתרון: /);
});

test('the chosen tab survives a rebuild', async () => {
  await page.click('#make');
  assert.equal(await page.getAttribute('#tAnswers', 'aria-selected'), 'true');
  assert.equal(await page.locator('.paper svg line').count(), 2 * WORDS.length);
  await page.click('#tPuzzle');
  assert.equal(await page.locator('.paper svg line').count(), 0);
});

test('typing a title changes the heading at once and keeps the letters', async () => {
  const letters = await gridLetters(page);
  const cases = [
    ['puzzle', 'חנוכה שמח', 'חנוכה שמח'],
    ['puzzle', '   ', 'תפזורת'],
    ['answers', '<b>פורים</b>', 'פתרון: <b>פורים</b>'],
  ];
  for (const [tab, typed, heading] of cases) {
    await page.click(tab === 'answers' ? '#tAnswers' : '#tPuzzle');
    await page.fill('#title', typed);
    assert.equal(await page.textContent('.paper .sheet__title'), heading);
    assert.deepEqual(await gridLetters(page), letters);
  }
  assert.equal(await page.locator('.paper .sheet__title b').count(), 0);
  await page.click('#tPuzzle');
});

test('the word-list option swaps the list and the sentence; the solution option changes nothing shown', async () => {
  const letters = await gridLetters(page);
  await page.uncheck('#showList');
  assert.equal(await page.locator('.paper .sheet__list').count(), 0);
  assert.equal(await page.textContent('.paper .sheet__hide'), `בתפזורת מסתתרות ${WORDS.length} מילים. בהצלחה!`);
  await page.check('#showList');
  assert.equal(await page.locator('.paper .sheet__hide').count(), 0);
  assert.equal(await page.locator('.paper .sheet__list span').count(), WORDS.length);

  const before = await page.innerHTML('#stage');
  await page.uncheck('#solution');
  assert.equal(await page.innerHTML('#stage'), before);
  await page.check('#solution');
  assert.deepEqual(await gridLetters(page), letters);
});

test('a failed build keeps the puzzle on screen and shows the note', async () => {
  const letters = await gridLetters(page);
  await page.fill('#words', 'שלום');
  await page.click('#make');
  assert.equal(await page.textContent('#warn'), 'צריך לפחות שתי מילים.');
  assert.deepEqual(await gridLetters(page), letters);
  assert.deepEqual(page.errors, []);
});
