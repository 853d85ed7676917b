// The lists under the grid on the print page, in Chromium and in its PDF: words typed with points
// (ניקוד) listed with them while the board holds the letters alone, and short clue lists whose rows
// share the clues evenly and stand on one baseline, a picture beside text included.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { printPageServer } from './lib/print-server.mjs';
import { pdfLines, pdfPages } from '../harness/pdf.mjs';
import { makePuzzle } from '../harness/puzzles.mjs';
import { readBoard } from '../harness/board.mjs';
import { browserSession } from '../harness/session.mjs';

const session = browserSession({ start: false });
const printServer = printPageServer(session, 'print-lists');
const open = (record) => printServer.open(record);

const SUKKOT = makePuzzle({
  n: 12,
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

// The characters of a text, counted, apart from the white space.
function counted(text) {
  const counts = new Map();
  for (const ch of text.replace(/\s/g, '')) counts.set(ch, (counts.get(ch) ?? 0) + 1);
  return counts;
}
const holds = (line, word) => [...counted(word)].every(([ch, k]) => (counted(line).get(ch) ?? 0) >= k);

// Poppler hands a point out as a character of its own beside its letter, so a line is read as the
// letters and points it holds: every one of a word's on one line, none lost to a cut. On the
// sheet each word stands whole on one line, its text in the order typed.
test("Chromium's PDF and the sheet keep each pointed word whole, on one line, with every point", async () => {
  const page = await open({ ...SUKKOT, words: WORDS, pointedWords: POINTED });
  const lines = await page.locator('.sheet__list > span').evaluateAll((all) => all.map((span) => {
    const range = document.createRange();
    range.selectNodeContents(span);
    return { text: span.textContent, lines: new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size };
  }));
  assert.deepEqual(lines, POINTED.map((text) => ({ text, lines: 1 })));
  const file = path.join(printServer.dir, 'pointed.pdf');
  writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  assert.equal(pdfPages(file).pages, 2);
  const text = pdfLines(file, 1).map(nfc);
  for (const word of POINTED) assert.ok(text.some((line) => holds(line, nfc(word))), `${word}: ${text.filter((l) => l.length > 2).join(' | ')}`);
  await page.close();
});

// Rows of a list, from where the items' numbers stand (a number 3 mm off its row's line starts a
// row of its own): the bottoms of the numbers of each row.
function rowsOf(page, selector) {
  return page.locator(selector).evaluateAll((all) => {
    const rows = [];
    for (const item of all) {
      const bottom = item.querySelector('.sheet__num').getBoundingClientRect().bottom;
      if (rows.length === 0 || Math.abs(bottom - rows.at(-1)[0]) > 11) rows.push([]);
      rows.at(-1).push(bottom);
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
