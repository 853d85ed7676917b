// A class set saved as PDF from the studio page by the real program and its real browser: one
// page per sheet, every puzzle page and then every solution page, each marked with its own version.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { pdfLines, pdfPages } from '../harness/pdf.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, openOptions, build, WORDS } from '../harness/studio.mjs';

const session = browserSession({ realBrowser: true });

const cases = [
  // A version named by its level names it once, as the level ("רמה קלה").
  { versions: '3', mode: 'same', labels: ['א׳', 'ב׳', 'ג׳'], named: 'גרסה ', file: 'חגי תשרי - 3 גרסאות.pdf' },
  { versions: '1', mode: 'levels', labels: ['קלה', 'בינונית', 'קשה'], named: 'רמה ', file: 'חגי תשרי - 3 גרסאות (2).pdf' },
];

for (const { versions, mode, labels, named, file } of cases) {
  test(`${labels.join(', ')}: ${2 * labels.length} A4 pages, each with its version's label`, async () => {
    const page = await openStudio(session.browser);
    await openOptions(page);
    await page.fill('#title', 'חגי תשרי');
    await page.fill('#words', WORDS.join('\n'));
    await page.fill('#versions', versions);
    await page.check(`input[name="versionMode"][value="${mode}"]`);
    assert.equal(await build(page), '');
    await page.click('#pdf');
    await page.locator('#toast:not([hidden])').waitFor({ timeout: 60000 });
    assert.equal(await page.textContent('#toastText'), 'נשמר: ' + file);
    const saved = path.join(session.sandbox.puzzlesFolder, file);
    const { pages, sizes } = pdfPages(saved);
    assert.equal(pages, 2 * labels.length);
    for (const size of sizes) assert.match(size, /\(A4\)$/);
    const order = [...labels, ...labels];
    for (let i = 0; i < pages; i++) {
      const text = pdfLines(saved, i + 1).join('\n');
      // The mark in the corner: the word on its line, the label under it.
      const mark = (label) => named.trim() + '\n' + label + '\n';
      assert.ok(text.startsWith(mark(order[i])), `page ${i + 1} names ${order[i]}: ${text.slice(0, 120)}`);
      for (const other of labels.filter((l) => l !== order[i])) assert.ok(!text.includes(mark(other)), `page ${i + 1}`);
      assert.equal(text.includes('המילים מסומנות במסגרת זהב'), i >= labels.length, `page ${i + 1} is a ${i < labels.length ? 'puzzle' : 'solution'} page`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });
}
