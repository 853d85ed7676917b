// The board's shape on the studio page with the real program: the choice under the more options,
// the draft's member, what print sends and what the program's print page draws from it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { api } from '../harness/http.mjs';
import { BASE } from '../harness/port.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, openOptions, build, sentRecord, WORDS } from '../harness/studio.mjs';
import { load, plain } from '../web/harness.mjs';

const session = browserSession();
const E = load();

test('the shape is chosen under the more options, kept in the draft and sent with its mask', async () => {
  await api(session.program, '/api/draft', {});
  const page = await openStudio(session.browser);
  try {
    await openOptions(page);
    assert.equal(await page.locator('label[for="shape"]').textContent(), 'צורת הלוח');
    assert.deepEqual(await page.locator('#shape option').allTextContents(), plain(E.SHAPES.map(([, label]) => label)));
    assert.equal(await page.inputValue('#shape'), 'square');
    // Every size the engine builds, up to 22.
    const sizes = await page.locator('#size option').evaluateAll((options) => options.map((o) => o.value));
    assert.deepEqual(sizes, ['0', ...Array.from({ length: 15 }, (_, i) => String(8 + i))]);
    await page.fill('#words', WORDS.join('\n'));
    const drafted = page.waitForRequest((r) => r.url().endsWith('/api/draft') && r.postDataJSON().shape === 'heart');
    await page.selectOption('#shape', 'heart');
    assert.equal((await drafted).postDataJSON().shape, 'heart');
    assert.equal(await build(page), '');
    // The preview: an outline instead of the square frame, letters only on the shape.
    assert.equal(await page.locator('.paper .sheet .board__outline').count(), 1);
    const record = await sentRecord(page);
    const n = record.grid.length;
    assert.deepEqual(record.mask, plain(E.shapeMask('heart', n)));
    record.grid.forEach((row, r) => row.forEach((cell, c) => assert.equal(cell === '', record.mask[r][c] === '0')));
    // The program takes it, and its print page draws the shape's rows.
    assert.equal((await api(session.program, '/api/print', JSON.stringify(record))).status, 200);
    const print = await session.browser.newPage();
    await print.addInitScript(() => { window.print = () => {}; });
    await print.goto(`${BASE}/print?k=${session.program.token}`);
    const rows = await print.locator('.sheet').first().locator('.board__row').allTextContents();
    assert.deepEqual(rows, record.grid.map((row) => row.join('')));
    await print.close();
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
  // The next start restores the shape.
  const again = await openStudio(session.browser);
  try {
    assert.equal(await again.inputValue('#shape'), 'heart');
    assert.equal(await again.locator('#more').evaluate((d) => d.open), true);
  } finally {
    await again.close();
  }
});
