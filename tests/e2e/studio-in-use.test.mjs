// Options that do not linger unseen: the options beyond one puzzle that are in use, named beside
// the build button, also after a restart; the word bank's theme setting the clues option; the
// hidden message's hint saying how to reach a length that fits.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { axeViolations } from '../harness/axe.mjs';
import { api } from '../harness/http.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, openOptions } from '../harness/studio.mjs';
import { readWeb } from './lib/template.mjs';

const session = browserSession();
const BANKS = JSON.parse(readWeb('word-banks.json'));
const PLAIN = BANKS.findIndex((b) => !b.pictures);
const PICTURES = BANKS.findIndex((b) => Array.isArray(b.pictures));

async function freshStudio(draft = {}) {
  await api(session.program, '/api/draft', draft);
  const page = await openStudio(session.browser);
  await openOptions(page);
  return page;
}

async function inUse(page) {
  return (await page.isVisible('#inUse')) ? page.textContent('#inUseText') : null;
}

test('the options in use are named beside the build button', async () => {
  const page = await freshStudio();
  assert.equal(await inUse(page), null);
  // [step, the line after it]
  const cases = [
    [() => page.fill('#versions', '30'), '30 גרסאות'],
    [() => page.fill('#message', 'חג שמח'), '30 גרסאות · מסר נסתר'],
    [() => page.check('input[name="versionMode"][value="levels"]'), 'גרסה לכל רמה · מסר נסתר'],
    [() => page.check('#clues'), 'גרסה לכל רמה · מסר נסתר · רמזים במקום מילים'],
    [() => page.selectOption('#perPage', '2'), 'גרסה לכל רמה · מסר נסתר · רמזים במקום מילים · שתיים בעמוד'],
    [async () => {
      await page.check('input[name="versionMode"][value="same"]');
      await page.fill('#message', ' ');
      await page.uncheck('#clues');
      await page.selectOption('#perPage', '1');
      await page.selectOption('#shape', 'heart');
    }, '30 גרסאות · לוח בצורת לב'],
    [async () => {
      await page.fill('#versions', '1');
      await page.selectOption('#shape', 'square');
    }, null],
  ];
  for (const [step, line] of cases) {
    await step();
    assert.equal(await inUse(page), line, String(line));
  }
  // Its button unfolds the options, wherever the panel was.
  await page.fill('#versions', '40');
  await page.click('#more summary');
  await page.click('#inUseShow');
  assert.equal(await page.evaluate(() => document.getElementById('more').open), true);
  assert.deepEqual(await axeViolations(page, '.dock'), []);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("a class set's count is kept across a restart, and named beside the build button", async () => {
  const page = await freshStudio({ title: 'חנוכה', words: 'נר\nסביבון', versions: '40', message: 'חג שמח' });
  assert.equal(await page.inputValue('#versions'), '40');
  assert.equal(await inUse(page), '40 גרסאות · מסר נסתר');
  const dock = await page.locator('#inUse').boundingBox();
  assert.ok(dock.y + dock.height <= 860, 'in sight without scrolling');
  await page.close();
});

test('a bank theme sets the clues option to what the theme has', async () => {
  const page = await freshStudio();
  // [theme, pictures asked for, mode, clues after]
  const cases = [
    [PICTURES, true, 'replace', true],
    [PLAIN, false, 'replace', false],
    [PICTURES, true, 'replace', true],
    // Added to a list of clues, plain words leave the list's own clues on.
    [PLAIN, false, 'add', true],
    [PICTURES, false, 'replace', false],
  ];
  for (const [theme, pictures, mode, clues] of cases) {
    await page.click('#bankBtn');
    await page.check(`input[name="bankTheme"][value="${theme}"]`);
    await page.check(`input[name="bankMode"][value="${mode}"]`);
    await page.setChecked('#bankPictures', pictures);
    await page.click('#bankUse');
    assert.equal(await page.isChecked('#clues'), clues, `${BANKS[theme].name} ${mode}`);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the message's hint names a fixed board's need and the word to add or take out", async () => {
  const page = await freshStudio();
  // [words, size, message letters, hint]
  const cases = [
    // Shorter than the free cells: it fits, and the exact need is named after it.
    ['שולחן\nגמל', '8', 53, 'המסר ייכנס למשבצות הפנויות הראשונות, ואחריו יבואו אותיות מילוי. עם המילים האלה, בלוח 8 × 8 נשארות בדיוק 56 משבצות פנויות.'],
    ['שולחן\nגמל\nסוכה\nמחברת\nעיפרון', '10', 80,
      'עם המילים האלה, בלוח 10 × 10 נשארות 77 עד 78 משבצות פנויות. אפשר גם להוריד מילה של 3 אותיות (למשל "גמל").'],
    ['שולחן\nגמל', '0', 70, 'המסר ייכנס למשבצות הפנויות הראשונות, ואחריו יבואו אותיות מילוי. כדי שייכנס בדיוק: 56 או 73 אותיות.'],
  ];
  for (const [words, size, m, hint] of cases) {
    await page.fill('#words', words);
    await page.selectOption('#size', size);
    await page.fill('#message', 'א'.repeat(m));
    assert.equal(await page.textContent('#messageFit'), hint, `${size} ${m}`);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});
