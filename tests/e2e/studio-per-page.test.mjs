// Two or four puzzles to a page in the studio with the real program: the choice under the more
// options, a preview page that holds its sheets (copies of a single puzzle, or a set's versions
// side by side), the refusal of a board too large for the choice, the record sent and the draft.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { api } from '../harness/http.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, openOptions, sentRecord, WORDS } from '../harness/studio.mjs';

const session = browserSession();

// The build button, as the harness's build, for a page that holds several sheets: the note, or "".
async function build(page) {
  await page.click('#make');
  await page.locator('#stage .paper > .sheet').waitFor();
  return (await page.isVisible('#warn')) ? page.textContent('#warn') : '';
}

// The preview's page: its parts, and in each the subtitle of its sheet.
const preview = (page) => page.locator('.paper > .sheets .sheets__slot .sheet__sub').allTextContents();

test('the choice lays out the preview, refuses a board too large for it, and is kept in the draft', async () => {
  await api(session.program, '/api/draft', {});
  const page = await openStudio(session.browser);
  try {
    await openOptions(page);
    assert.equal(await page.locator('label[for="perPage"]').textContent(), 'כמה תפזורות בעמוד');
    assert.equal(await page.inputValue('#perPage'), '1');
    assert.match(await page.textContent('#perPageHint'), /שתיים בעמוד: לוח עד 16 × 16\. ארבע בעמוד: לוח עד 12 × 12\./);
    await page.fill('#words', WORDS.join('\n'));

    // A single puzzle two to a page: two copies of it, and the hint says so.
    const drafted = page.waitForRequest((r) => r.url().endsWith('/api/draft') && r.postDataJSON().perPage === '2');
    await page.selectOption('#perPage', '2');
    await drafted;
    assert.match(await page.textContent('#perPageHint'), /התפזורת תודפס פעמיים באותו עמוד/);
    assert.equal(await build(page), '');
    assert.equal((await preview(page)).length, 2);
    assert.equal((await sentRecord(page)).perPage, 2);

    // Five versions four to a page: the first page holds א׳ to ד׳.
    await page.fill('#versions', '5');
    await page.selectOption('#perPage', '4');
    await page.selectOption('#size', '12');
    assert.equal(await build(page), '');
    assert.equal((await preview(page)).length, 4);
    const marks = await page.locator('.paper > .sheets .sheets__slot .sheet__mark-label').allTextContents();
    assert.deepEqual(marks, ['א׳', 'ב׳', 'ג׳', 'ד׳']);
    const set = await sentRecord(page);
    assert.equal(set.length, 5);
    for (const record of set) assert.equal(record.perPage, 4);

    // Too large for four: the note, and the preview keeps the set it had.
    for (const [size, note] of [
      ['13', 'לוח של 13 × 13 גדול מדי לארבע תפזורות בעמוד: אפשר לוח עד 12 × 12, כדי שהאותיות יישארו ברורות. בחרו לוח קטן יותר, או בחרו פחות תפזורות בעמוד.'],
      ['20', 'לוח של 20 × 20 גדול מדי לארבע תפזורות בעמוד: אפשר לוח עד 12 × 12, כדי שהאותיות יישארו ברורות. בחרו לוח קטן יותר, או בחרו פחות תפזורות בעמוד.'],
    ]) {
      await page.selectOption('#size', size);
      assert.equal(await build(page), note);
      assert.equal((await preview(page)).length, 4);
    }
    // The automatic size, with more words than a 12 × 12 board holds.
    await page.selectOption('#size', '0');
    // The draft goes 800 ms after the last change: the next start waits for it to be stored.
    const stored = page.waitForResponse((r) => r.url().endsWith('/api/draft') &&
      r.request().postDataJSON().perPage === '4' && String(r.request().postDataJSON().words).includes('ירושלים'));
    await page.fill('#words', Array.from({ length: 40 }, (_, i) => 'ירושלים' + 'אבגדהוזחטיכלמנסעפצקרשת'[i % 22] + 'בת'[i % 2]).join('\n'));
    assert.match(await build(page), /^.*עם המילים האלה הלוח יוצא (\d+) × \1, גדול מדי לארבע תפזורות בעמוד/);
    assert.deepEqual(page.errors, []);
    await stored;
  } finally {
    await page.close();
  }
  // The next start restores the choice.
  const again = await openStudio(session.browser);
  try {
    assert.equal(await again.inputValue('#perPage'), '4');
    assert.equal(await again.locator('#more').evaluate((d) => d.open), true);
  } finally {
    await again.close();
  }
});
