// Two or four puzzles to a page in the PDF that the real program prints with its real browser:
// exactly the pages the layout promises (30 versions with solutions: 15 + 15 pages two to a page,
// 8 + 8 four to a page; 6 + 6 for 6 versions one to a page), each A4 and each holding its sheets
// whole.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { api } from '../harness/http.mjs';
import { pdfLines, pdfPages } from '../harness/pdf.mjs';
import { grid, puzzle } from '../harness/puzzles.mjs';
import { browserSession } from '../harness/session.mjs';

const session = browserSession({ realBrowser: true });

// No studio page is open to keep the program from ending when idle: the test pings it.
let pings;
before(() => { pings = setInterval(() => api(session.program, '/api/ping', '{}').catch(() => {}), 5000); });
after(() => clearInterval(pings));

const cases = [
  { title: 'אחת בעמוד', versions: 6, n: 14, pages: [6, 6] },
  { title: 'שתיים בעמוד', versions: 30, n: 16, perPage: 2, pages: [15, 15] },
  { title: 'ארבע בעמוד', versions: 30, n: 12, perPage: 4, pages: [8, 8] },
  // A single puzzle: its copies, and the copies of its solution.
  { title: 'עותקים', versions: 1, n: 10, perPage: 4, pages: [1, 1] },
];

for (const { title, versions, n, perPage, pages } of cases) {
  test(`${title}: ${pages.join(' + ')} A4 pages`, async () => {
    const records = Array.from({ length: versions }, (_, i) => puzzle({
      title, grid: grid(n), solution: true, ...(versions > 1 ? { label: String(i + 1) } : {}), ...(perPage ? { perPage } : {}),
    }));
    const reply = await api(session.program, '/api/pdf', JSON.stringify(versions > 1 ? records : records[0]));
    assert.equal(reply.status, 200, reply.text);
    const file = path.join(session.sandbox.puzzlesFolder, title + (versions > 1 ? ` - ${versions} גרסאות` : '') + '.pdf');
    const { pages: count, sizes } = pdfPages(file);
    assert.equal(count, pages[0] + pages[1]);
    for (const size of sizes) assert.match(size, /\(A4\)$/);
    // Each page's sheets: as many as it holds, fewer only on the last of the puzzles and of the solutions.
    const k = perPage || 1;
    const sheets = versions === 1 ? k : versions;
    for (let i = 0; i < count; i++) {
      const solution = i >= pages[0];
      const first = (solution ? i - pages[0] : i) * k;
      const text = pdfLines(file, i + 1).join('\n');
      const found = text.split(solution ? 'המילים מסומנות במסגרת זהב' : 'מצאו את').length - 1;
      assert.equal(found, Math.min(k, sheets - first), `page ${i + 1}: ${text.slice(0, 200)}`);
      // Each sheet drawn down to its footer, the lower parts' too.
      assert.equal(text.split('התפזורת נוצרה').length - 1, found, `page ${i + 1}: the footers`);
    }
  });
}
