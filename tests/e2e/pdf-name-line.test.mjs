// The pupil's name line in the PDF that the real program prints with its real browser: under the
// title of every puzzle sheet, in every layout (one to a page with the fullest texts, large print, a
// shaped board, two and four to a page), never on a solution sheet, and every sheet still on its
// own page or in its own part of one.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { api } from '../harness/http.mjs';
import { pdfLines, pdfPages } from '../harness/pdf.mjs';
import { classSet } from '../harness/puzzles.mjs';
import { browserSession } from '../harness/session.mjs';

const session = browserSession({ realBrowser: true });

let pings;
before(() => { pings = setInterval(() => api(session.program, '/api/ping', '{}').catch(() => {}), 5000); });
after(() => clearInterval(pings));

// A frame two cells wide around an empty middle.
function frame(n) {
  return Array.from({ length: n }, (_, r) => Array.from({ length: n }, (_, c) =>
    (r < 2 || c < 2 || r >= n - 2 || c >= n - 2 ? '1' : '0')).join(''));
}

// The longest title the studio takes: 60 characters.
const LONG = 'דף עבודה לשכבה ד׳ בנושא חיות הבית, חיות המשק וחיות הבר בישר';

const cases = [
  { name: 'fullest', set: classSet({ versions: 2, n: 22, words: 40, title: LONG }), k: 1 },
  { name: 'large', set: classSet({ versions: 2, n: 10, words: 16, title: LONG, large: true }), k: 1 },
  { name: 'shaped', set: classSet({ versions: 2, n: 15, words: 30, title: 'צורה' }).map((v) => {
    const mask = frame(15);
    return { ...v, mask, grid: v.grid.map((row, r) => row.map((l, c) => (mask[r][c] === '1' ? l : ''))),
      places: [{ r: 0, c: 0, dr: 0, dc: 1, n: 15 }] };
  }), k: 1 },
  { name: 'halves', set: classSet({ versions: 4, n: 16, words: 30, perPage: 2, title: 'שתיים בעמוד' }), k: 2 },
  { name: 'quarters', set: classSet({ versions: 4, n: 12, words: 16, perPage: 4, title: 'ארבע בעמוד' }), k: 4 },
];

for (const { name, set, k } of cases) {
  test(`${name}: the name line on every puzzle sheet, none on the solutions, one page a sheet`, async () => {
    const records = set.map((v) => ({ ...v, nameLine: true }));
    const reply = await api(session.program, '/api/pdf', JSON.stringify(records));
    assert.equal(reply.status, 200, reply.text);
    const file = path.join(session.sandbox.puzzlesFolder, `${records[0].title} - ${records.length} גרסאות.pdf`);
    const { pages } = pdfPages(file);
    const puzzlePages = records.length / k;
    assert.equal(pages, 2 * puzzlePages);
    for (let i = 0; i < pages; i++) {
      const text = pdfLines(file, i + 1).join('\n');
      const lines = i < puzzlePages ? k : 0;
      assert.equal(text.split('______________').length - 1, lines, `page ${i + 1}: ${text.slice(0, 300)}`);
      assert.equal(text.split('כיתה').length - 1, lines, `page ${i + 1}`);
      assert.equal(text.split('התפזורת נוצרה').length - 1, k, `page ${i + 1}: every sheet down to its footer`);
    }
  });
}
