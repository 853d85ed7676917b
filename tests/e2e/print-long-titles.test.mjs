// Long titles on the program's own print page: a title that wraps to two, three or more lines
// takes its room from the grid, so every sheet stays one A4 page with nothing under its footer,
// with the word list or without it, with the solution sheet or without it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { api } from '../harness/http.mjs';
import { pdfPages } from '../harness/pdf.mjs';
import { HOST } from '../harness/port.mjs';
import { grid, puzzle } from '../harness/puzzles.mjs';
import { browserSession } from '../harness/session.mjs';

// [title, its lines on the puzzle sheet, on the solution sheet ("פתרון: " before it)]
const TITLES = [
  // One line alone; "פתרון: " takes its room from the size, so the solution's keeps to one too.
  ['כיתה ד׳ - תפזורת לחנוכה שמח', 1, 1],
  ['חגי תשרי: ראש השנה, יום הכיפורים, סוכות ושמחת תורה', 2, 2],
  ['מילים ארוכות מאוד לבדיקת שבירת שורות בכותרת התפזורת הגדולה', 3, 3],
  // The longest title the program takes, 80 letters of the widest kind.
  ['ששששששששש ששששששששש ששששששששש ששששששששש ששששששששש ששששששששש ששששששששש ששששששששש', 4, 5],
];

// A 20×20 grid and 40 words, some long enough to take two lines in the list.
const WORDS = Array.from({ length: 40 }, (_, i) =>
  (i % 5 === 0 ? 'התאחדותהסטודנטיםהארצית' : 'מילה') + 'אבגדהוזחטיכלמנסעפצקרשת'[i % 22]);

const session = browserSession({ accept: false });
let dir;
before(() => {
  dir = mkdtempSync(path.join(tmpdir(), 'velorin-titles-'));
});
after(() => {
  rmSync(dir, { recursive: true, force: true });
});

for (const [title, puzzleLines, solutionLines] of TITLES) {
  for (const showList of [true, false]) {
    for (const solution of [true, false]) {
      test(`a title of ${puzzleLines} lines, list ${showList}, solution ${solution}: one A4 page a sheet, the footer clear`, async () => {
        const record = puzzle({ title, grid: grid(20), words: WORDS, places: [], showList, solution, level: 'hard' });
        const reply = await api(session.program, '/api/print', record);
        assert.equal(reply.status, 200, reply.text);
        const page = await session.browser.newPage();
        // The address is the print window's: it would open the print dialog.
        await page.addInitScript(() => { window.print = () => {}; });
        try {
          await page.goto(`http://${HOST}${JSON.parse(reply.text).url}`);
          await page.emulateMedia({ media: 'print' });
          const sheets = await page.locator('.sheet').evaluateAll((all) => all.map((sheet) => {
            const foot = sheet.querySelector('.sheet__foot').getBoundingClientRect();
            const above = [...sheet.children].filter((child) => !child.matches('.sheet__frame, .sheet__foot'));
            const heading = sheet.querySelector('.sheet__title');
            return {
              clear: (foot.top - Math.max(...above.map((child) => child.getBoundingClientRect().bottom))) * 25.4 / 96,
              lines: Math.round(heading.getBoundingClientRect().height / parseFloat(getComputedStyle(heading).lineHeight)),
              inside: foot.bottom <= sheet.getBoundingClientRect().bottom,
            };
          }));
          assert.deepEqual(sheets.map((s) => s.lines), solution ? [puzzleLines, solutionLines] : [puzzleLines]);
          for (const s of sheets) {
            assert.ok(s.clear >= 1, `the content ends ${s.clear.toFixed(1)} mm above the footer`);
            assert.ok(s.inside, 'the footer lies inside the sheet');
          }
          const file = path.join(dir, 'sheets.pdf');
          writeFileSync(file, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
          const { pages, sizes } = pdfPages(file);
          assert.equal(pages, sheets.length);
          for (const size of sizes) assert.match(size, /\(A4\)$/);
        } finally {
          await page.close();
        }
      });
    }
  }
}
