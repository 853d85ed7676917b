// Large print on the studio page with the real program and its real browser: the switch under the
// more options and its note on the sizes, the draft's member, and the program's PDF, whose board
// letters are measured at 12 mm or more and whose word list at 16 pt or more.
//
// The measure: poppler's box of a letter is as high as its font's ascent less its descent at the
// size the letter is drawn at; divided by the largest such span among the PDF's fonts it gives at
// most that size: the letter's size (its em), as the sheet sets it (0.7 of a cell, or more of a
// smaller cell beside a long list).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { api } from '../harness/http.mjs';
import { pdfLargestSpan, pdfPages, pdfWords } from '../harness/pdf.mjs';
import { grid, puzzle } from '../harness/puzzles.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, openOptions, build, sentRecord, WORDS } from '../harness/studio.mjs';
import { load } from '../web/harness.mjs';

const session = browserSession({ realBrowser: true });
const E = load();
const MM = 72 / 25.4; // points in a millimetre

test('the switch, its note on the sizes, the draft, and letters of 12 mm in the PDF', async () => {
  await api(session.program, '/api/draft', {});
  const page = await openStudio(session.browser);
  try {
    await openOptions(page);
    assert.equal(await page.locator('label:has(#large) span').textContent(), 'אותיות גדולות');
    assert.match(await page.textContent('#largeHint'), /לכל היותר 10 × 10/);
    await page.fill('#title', 'חגי תשרי');
    await page.fill('#words', WORDS.join('\n'));
    const drafted = page.waitForRequest((r) => r.url().endsWith('/api/draft') && r.postDataJSON().large === true);
    await page.check('#large');
    await drafted;
    // A size larger than large print allows is refused with the note; the automatic size stays at 10 or less.
    await page.selectOption('#size', '14');
    await page.click('#make');
    await page.locator('#warn:not([hidden])').waitFor();
    assert.equal(await page.textContent('#warn'), E.LARGE_NOTE.size(14));
    assert.equal(await page.locator('#stage .paper .sheet').count(), 0);
    await page.selectOption('#size', '0');
    assert.equal(await build(page), '');
    assert.equal(await page.locator('.paper .sheet.sheet--large').count(), 1);
    const record = await sentRecord(page);
    assert.equal(record.large, true);
    const n = record.grid.length;
    assert.ok(n <= 10, `${n}`);
    // The preview's letters: their size in cells times the cell's side, which the board's width
    // gives in millimetres.
    const letter = await page.locator('.paper .sheet svg.board').evaluate((svg, k) =>
      parseFloat(svg.style.width) / k * Number(svg.querySelector('.board__letters').getAttribute('font-size')), n);
    assert.ok(letter >= 12, `${letter} mm`);

    await page.click('#pdf');
    await page.locator('#toast:not([hidden])').waitFor({ timeout: 60000 });
    assert.equal(await page.textContent('#toastText'), 'נשמר: חגי תשרי.pdf');
    checkPdf(path.join(session.sandbox.puzzlesFolder, 'חגי תשרי.pdf'), record);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
  // The next start restores the switch.
  const again = await openStudio(session.browser);
  try {
    assert.equal(await again.isChecked('#large'), true);
    assert.equal(await again.locator('#more').evaluate((d) => d.open), true);
  } finally {
    await again.close();
  }
});

// A long list beside the largest board, saved by the program's PDF route: the cells give way, the
// letters keep 12 mm, and the list stays above the footer.
test('32 words on a board of 10: letters of 12 mm, the list above the footer, two A4 pages', async () => {
  const animals = ['כלב', 'חתול', 'סוס', 'פרה', 'דג', 'ציפור', 'ארנב', 'תרנגול', 'עז', 'כבש', 'אריה', 'נמר', 'זאב',
    'דוב', 'פיל', 'קוף', 'נחש', 'צב', 'ינשוף', 'חסידה', 'יונה', 'עכבר', 'גמל', 'שועל', 'צבי', 'עורב', 'דבורה',
    'נמלה', 'פרפר', 'חמור', 'ברווז', 'תוכי'];
  // More words than fit 100 cells: the list's length is what matters here, not the words' places.
  const record = puzzle({ title: 'חיות', grid: grid(10), words: animals, places: [], solution: true, large: true });
  const reply = await api(session.program, '/api/pdf', JSON.stringify(record));
  assert.equal(reply.status, 200, reply.text);
  checkPdf(JSON.parse(reply.text).path, record);
});

// Two A4 pages, every letter of the board at 12 mm or more on both, and on the puzzle page every
// word of the list at 16 pt or more, between the board and the footer's credit line.
function checkPdf(file, record) {
  const n = record.grid.length;
  const { pages, sizes } = pdfPages(file);
  assert.equal(pages, 2, 'the puzzle page and the solution page');
  for (const size of sizes) assert.match(size, /\(A4\)$/);
  const span = pdfLargestSpan(file);
  assert.ok(span > 1, `${span}`);
  for (const p of [1, 2]) {
    const words = pdfWords(file, p);
    const letters = words.filter((w) => /^[\u05D0-\u05EA]$/.test(w.text));
    assert.equal(letters.length, n * n, `page ${p}: every letter of the board`);
    const smallest = Math.min(...letters.map((w) => (w.yMax - w.yMin) / span / MM));
    assert.ok(smallest >= 12, `page ${p}: the smallest letter is ${smallest.toFixed(2)} mm`);
    if (p === 1) {
      // The list's words: those of the record's list that stand below the board (poppler may
      // give a Hebrew word's letters in the order they stand on the page).
      const bottom = Math.max(...letters.map((w) => w.yMax));
      const footer = Math.min(...words.filter((w) => w.text.startsWith('https://')).map((w) => w.yMin));
      const parts = new Set(record.words.flatMap((x) => x.split(' ')));
      const listed = words.filter((w) => w.yMin > bottom && (parts.has(w.text) || parts.has([...w.text].reverse().join(''))));
      assert.ok(listed.length >= record.words.length, listed.map((w) => w.text).join(' '));
      const list = Math.min(...listed.map((w) => (w.yMax - w.yMin) / span));
      assert.ok(list >= 15.9, `the word list at ${list.toFixed(2)} pt`);
      const lowest = Math.max(...listed.map((w) => w.yMax));
      assert.ok(lowest < footer - 3 * MM, `the list ends at ${lowest} pt, the footer's text starts at ${footer} pt`);
    }
  }
}
