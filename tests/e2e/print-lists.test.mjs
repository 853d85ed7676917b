// The lists under the grid on the print page, in Chromium and in its PDF: words typed with points
// (ניקוד) listed with them while the board holds the letters alone, and short clue lists whose rows
// share the clues evenly and stand on one baseline, a picture beside text included.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { printPage } from './lib/template.mjs';
import { pdfLines, pdfPages } from '../harness/pdf.mjs';
import { makePuzzle } from '../harness/puzzles.mjs';
import { readBoard } from '../harness/board.mjs';
import { servePages } from '../harness/serve.mjs';
import { browserSession } from '../harness/session.mjs';

const session = browserSession({ start: false });
let server;
let dir;
const served = new Map();

before(async () => {
  server = await servePages((url) => served.get(url.pathname) ?? null);
  dir = mkdtempSync(path.join(tmpdir(), 'velorin-print-lists-'));
});

after(async () => {
  await server?.close();
  rmSync(dir, { recursive: true, force: true });
});

async function open(record) {
  const name = `/p${served.size}`;
  served.set(name, printPage(record));
  const page = await session.browser.newPage();
  await page.goto(server.base + name);
  return page;
}

const SUKKOT = makePuzzle({
  n: 10,
  title: 'סוכות',
  words: [
    { word: 'סכה', r: 0, c: 0, dr: 0, dc: 1 },
    { word: 'לולב', r: 2, c: 2, dr: 1, dc: 0 },
    { word: 'ארבעתהמינים', r: 9, c: 0, dr: 0, dc: 1 },
    { word: 'שמחתתורה', r: 1, c: 9, dr: 1, dc: 0 },
  ],
});
const WORDS = ['סכה', 'לולב', 'ארבעת המינים', 'שמחת תורה'];
const POINTED = ['סֻכָּה', 'לוּלָב', 'אַרְבַּעַת הַמִּינִים', 'שִׂמְחַת תּוֹרָה'];
const nfc = (s) => s.normalize('NFC');

test('words with their points: listed with them, in clue answers too; the board holds the letters alone', async () => {
  const cases = [
    // [record, puzzle sheet's list, solution's pairs]
    [{ ...SUKKOT, words: WORDS, pointedWords: POINTED }, POINTED, []],
    [{ ...SUKKOT, words: WORDS }, WORDS, []],
    [{ ...SUKKOT, words: WORDS, pointedWords: POINTED, clues: ['hut', 'palm branch'] },
      ['1.hut', '2.palm branch', '3.' + POINTED[2], '4.' + POINTED[3]],
      ['1.hut — ' + POINTED[0], '2.palm branch — ' + POINTED[1], '3.' + POINTED[2], '4.' + POINTED[3]]],
  ];
  for (const [record, listed, pairs] of cases) {
    const page = await open(record);
    const [puzzleSheet, solution] = [page.locator('.sheet').first(), page.locator('.sheet').nth(1)];
    assert.deepEqual(await puzzleSheet.locator('.sheet__list > span').allTextContents(), listed);
    assert.deepEqual(await solution.locator('.sheet__pairs > span').allTextContents(), pairs);
    for (const sheet of [puzzleSheet, solution]) {
      assert.deepEqual((await sheet.evaluate(readBoard)).letters, record.grid.flat());
    }
    assert.match(await puzzleSheet.locator('.sheet__sub').textContent(), /^מצאו את 4 המילים/);
    await page.close();
  }
});

test("Chromium's PDF keeps each pointed word whole and in order", async () => {
  const page = await open({ ...SUKKOT, words: WORDS, pointedWords: POINTED });
  const file = path.join(dir, 'pointed.pdf');
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  assert.equal(pdfPages(file).pages, 2);
  const text = nfc(pdfLines(file, 1).join('\n'));
  for (const word of POINTED) assert.ok(text.includes(nfc(word)), `${word} in ${text.slice(-200)}`);
  await page.close();
});

// Rows of a list, from the items' places: the count of items on each line.
function rowsOf(page, selector) {
  return page.locator(selector).evaluateAll((all) => {
    const rows = [];
    let top = null;
    for (const item of all) {
      const t = item.getBoundingClientRect().top;
      if (top === null || Math.abs(t - top) > 8) rows.push([]);
      if (top === null || Math.abs(t - top) > 8) top = t;
      const number = item.querySelector('.sheet__num').getBoundingClientRect();
      rows.at(-1).push(number.bottom);
    }
    return rows;
  });
}

const CLUE_CASES = [
  // [clues, puzzle sheet's rows, solution's rows]
  [['dog', 'cat', '🍎', 'book'], [2, 2], [2, 2]],
  [['dog', 'cat', 'cow', 'book', 'pen'], [3, 2], [3, 2]],
  [['🐶', 'cat', 'cow', 'book', 'pen', 'hat', '🍌'], [4, 3], [3, 3, 1]],
  [['an animal that barks at night', 'an animal that says meow', 'a red fruit'], [2, 1], [2, 1]],
  [['dog', 'cat', 'cow'], [3], [3]],
];

test('short clue lists share their rows evenly, and each row stands on one baseline', async () => {
  for (const [clues, puzzleRows, solutionRows] of CLUE_CASES) {
    const words = ['כלב', 'חתול', 'פרה', 'ספר', 'עט', 'כובע', 'בננה'].slice(0, clues.length);
    const page = await open({ ...makePuzzle({ n: 10, words: [] }), words, clues });
    for (const [selector, expected] of [['.sheet__list > span', puzzleRows], ['.sheet__pairs > span', solutionRows]]) {
      const rows = await rowsOf(page, selector);
      assert.deepEqual(rows.map((r) => r.length), expected, `${clues}: ${selector}`);
      // The numbers of a row on one line: a picture beside text sits on the text's baseline.
      for (const row of rows) assert.ok(Math.max(...row) - Math.min(...row) < 0.5, `${clues}: ${row}`);
    }
    await page.close();
  }
});
