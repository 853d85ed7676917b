// The word bank dialog on the studio page: reached and left by keyboard, announced, free of
// accessibility faults; a theme fills the word box (replacing or adding, all of it or some at
// random, with picture clues), fills an empty title, and is taken back by the browser's undo or by
// the "ביטול" button.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { axeViolations } from '../harness/axe.mjs';
import { api } from '../harness/http.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, openOptions } from '../harness/studio.mjs';
import { readWeb } from './lib/template.mjs';

const session = browserSession();
const BANKS = JSON.parse(readWeb('word-banks.json'));
const PLAIN = BANKS.findIndex((b) => !b.pictures);
const PICTURES = BANKS.findIndex((b) => Array.isArray(b.pictures));

async function freshStudio() {
  await api(session.program, '/api/draft', {});
  return openStudio(session.browser);
}

async function openBank(page) {
  await page.click('#bankBtn');
  await page.locator('#bank:not([hidden])').waitFor();
}

// Chooses a theme and the options, and puts its words in.
async function useBank(page, { theme, mode = 'replace', some = false, count, pictures = false }) {
  await openBank(page);
  await page.check(`input[name="bankTheme"][value="${theme}"]`);
  await page.check(`input[name="bankMode"][value="${mode}"]`);
  await page.setChecked('#bankSome', some);
  if (count !== undefined) await page.fill('#bankCount', String(count));
  if (pictures) await page.check('#bankPictures');
  await page.click('#bankUse');
  assert.equal(await page.isVisible('#bank'), false);
}

const lines = (text) => text.split('\n').filter((line) => line !== '');

test('the dialog: opened and closed by keyboard, every theme listed, nothing for axe-core to report', async () => {
  const page = await freshStudio();
  await page.focus('#bankBtn');
  await page.keyboard.press('Enter');
  await page.locator('#bank:not([hidden])').waitFor();
  assert.equal(await page.getAttribute('#bankBtn', 'aria-haspopup'), 'dialog');
  assert.equal(await page.getAttribute('#bank [role="dialog"]', 'aria-modal'), 'true');
  assert.equal(await page.evaluate(() => document.activeElement.name), 'bankTheme');
  assert.equal(await page.evaluate(() => document.getElementById('app').inert), true);
  assert.deepEqual(await page.locator('.bank__name').allTextContents(), BANKS.map((b) => b.name));
  // The theme's options follow the choice: pictures only where it has them.
  assert.equal(await page.isDisabled('#bankUse'), true);
  await page.keyboard.press('Space');
  assert.equal(await page.isEnabled('#bankUse'), true);
  await page.check(`input[name="bankTheme"][value="${PLAIN}"]`);
  assert.equal(await page.isDisabled('#bankPictures'), true);
  await page.check(`input[name="bankTheme"][value="${PICTURES}"]`);
  assert.equal(await page.isEnabled('#bankPictures'), true);
  assert.deepEqual(await axeViolations(page, '#bank'), []);
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#bank'), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'bankBtn');
  assert.equal(await page.evaluate(() => document.getElementById('app').inert), false);
  // The options that came with it, unfolded, and the note with its undo button.
  await openOptions(page);
  await useBank(page, { theme: PLAIN });
  assert.deepEqual(await axeViolations(page, '.form'), []);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a theme replaces the words, fills an empty title, and is announced with an undo', async () => {
  const page = await freshStudio();
  const bank = BANKS[PLAIN];
  await page.fill('#words', 'שולחן\nמחברת');
  await useBank(page, { theme: PLAIN });
  assert.deepEqual(lines(await page.inputValue('#words')), bank.words);
  assert.equal(await page.inputValue('#title'), bank.name);
  assert.equal(await page.textContent('#count'), `${bank.words.length} מילים`);
  assert.equal(await page.getAttribute('#bankNote', 'aria-live'), 'polite');
  assert.equal(await page.textContent('#bankNote span'), `נכנסו ${bank.words.length} מילים מהנושא "${bank.name}".`);
  await page.click('#bankNote button');
  assert.equal(await page.inputValue('#words'), 'שולחן\nמחברת');
  assert.equal(await page.inputValue('#title'), '');
  assert.equal(await page.textContent('#count'), '2 מילים');
  assert.equal(await page.locator('#bankNote button').count(), 0);

  // A title of the teacher's own stays.
  await page.fill('#title', 'המבחן שלי');
  await useBank(page, { theme: PLAIN });
  assert.equal(await page.inputValue('#title'), 'המבחן שלי');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the browser's own undo takes the bank's words back", async () => {
  const page = await freshStudio();
  await page.fill('#words', 'שולחן\nמחברת');
  await useBank(page, { theme: PLAIN });
  assert.notEqual(await page.inputValue('#words'), 'שולחן\nמחברת');
  await page.focus('#words');
  await page.keyboard.press('Control+z');
  assert.equal(await page.inputValue('#words'), 'שולחן\nמחברת');
  assert.equal(await page.textContent('#count'), '2 מילים');
  // Its undo button is gone once the box has changed otherwise.
  assert.equal(await page.locator('#bankNote button').count(), 0);
  await page.close();
});

test('some words at random, in the theme\'s order; added to the box without repeating what is there', async () => {
  const page = await freshStudio();
  const bank = BANKS[PLAIN];
  await useBank(page, { theme: PLAIN, some: true, count: 10 });
  const picked = lines(await page.inputValue('#words'));
  assert.equal(picked.length, 10);
  const at = picked.map((word) => bank.words.indexOf(word));
  assert.ok(at.every((i, k) => i >= 0 && (k === 0 || i > at[k - 1])), picked.join(','));

  await useBank(page, { theme: PLAIN, mode: 'add', some: true, count: 40 });
  const all = lines(await page.inputValue('#words'));
  assert.deepEqual(all.slice(0, 10), picked);
  assert.deepEqual([...all].sort(), [...bank.words].sort());
  assert.equal(await page.textContent('#bankNote span'), `נוספו ${bank.words.length - 10} מילים מהנושא "${bank.name}".`);
  // One word missing: the note in the singular.
  await page.fill('#words', all.slice(0, -1).join('\n'));
  await useBank(page, { theme: PLAIN, mode: 'add' });
  assert.deepEqual(lines(await page.inputValue('#words')), all);
  assert.equal(await page.textContent('#bankNote span'), `נוספה מילה אחת מהנושא "${bank.name}".`);
  await page.close();
});

test('picture clues write "word = picture" lines and turn the clues option on; undo turns it off again', async () => {
  const page = await freshStudio();
  const bank = BANKS[PICTURES];
  await useBank(page, { theme: PICTURES, pictures: true });
  assert.deepEqual(lines(await page.inputValue('#words')), bank.words.map((w, i) => `${w} = ${bank.pictures[i]}`));
  assert.equal(await page.isChecked('#clues'), true);
  assert.equal(await page.evaluate(() => document.getElementById('more').open), true);
  assert.match(await page.textContent('#wordsHint'), /מילה = רמז/);
  await page.click('#make');
  await page.locator('.paper .sheet__emoji').first().waitFor();
  assert.equal(await page.locator('.paper .sheet__list .sheet__emoji').count(), bank.words.length);
  await page.click('#bankNote button');
  assert.equal(await page.isChecked('#clues'), false);
  assert.equal(await page.inputValue('#words'), '');
  assert.deepEqual(page.errors, []);
  await page.close();
});
