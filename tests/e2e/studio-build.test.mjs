// The build button and the word counter as the page wires them: what a build takes from the form,
// the notes it shows, the button's label and the action buttons, a failed build that keeps the
// puzzle, and the counter that follows the words as they are typed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserSession } from '../harness/session.mjs';
import { openStudio, sentRecord, gridLetters } from '../harness/studio.mjs';

// The note on one entry too short, which it lists isolated.
const SHORT = (show) => `מילה קצרה מדי (פחות משתי אותיות) לא נכנסה: \u2068${show}\u2069.`;
const FEW = 'צריך לפחות שתי מילים.';
const FINAL_FORMS = /[ךםןףץ]/;

let page;
const session = browserSession({
  async setUp({ browser }) { page = await openStudio(browser); },
});

// Sets the fields given, as a user does; the others stay as they are.
async function fillForm(on, { words, title, level, size, showList, finals }) {
  if (title !== undefined) await on.fill('#title', title);
  if (level !== undefined) await on.check(`input[name="level"][value="${level}"]`);
  if (size !== undefined) await on.selectOption('#size', size);
  if (showList !== undefined) await on.setChecked('#showList', showList);
  if (finals !== undefined) await on.setChecked('#finals', finals);
  if (words !== undefined) await on.fill('#words', words);
}

async function actionsEnabled(on) {
  const states = [];
  for (const id of ['print', 'pdf', 'docx']) states.push(await on.isEnabled('#' + id));
  return states;
}

test('a build takes the form as it stands and shows its notes', async () => {
  await fillForm(page, { words: '  שולחן \nמחברת\nא', title: ' חגים ', level: 'hard', size: '10', showList: false, finals: false });
  await page.click('#make');
  await page.locator('#stage .paper .sheet').waitFor();
  assert.equal(await page.isVisible('#warn'), true);
  assert.equal(await page.textContent('#warn'), SHORT('א'));
  assert.equal(await page.textContent('#make'), '🔀 ערבוב מחדש');
  assert.deepEqual(await actionsEnabled(page), [true, true, true]);
  assert.equal(await page.locator('#stage .paper').count(), 1);
  assert.equal(await page.textContent('.paper .sheet__title'), 'חגים');
  assert.equal(await page.textContent('.paper .sheet__sub'), 'מצאו את 2 המילים המסתתרות · רמה קשה');
  assert.equal(await page.locator('.paper .sheet__list').count(), 0);
  assert.equal((await gridLetters(page)).length, 100);

  const record = await sentRecord(page);
  assert.deepEqual([record.title, record.level, record.showList, record.solution, record.words, record.grid.length],
    ['חגים', 'hard', false, true, ['מחברת', 'שולחן'], 10]);
  assert.doesNotMatch(record.grid.flat().join(''), FINAL_FORMS);
  assert.deepEqual(page.errors, []);
});

test('with no notes the box is hidden; a failed build changes only the notes and the mark', async () => {
  await fillForm(page, { words: 'שולחן\nמחברת', finals: true });
  await page.click('#make');
  assert.equal(await page.isVisible('#warn'), false);
  const kept = await sentRecord(page);
  assert.match(kept.grid.flat().join(''), FINAL_FORMS);
  const preview = await page.innerHTML('#stage .paper');

  await fillForm(page, { words: 'ב\nשולחן' });
  await page.click('#make');
  assert.equal(await page.isVisible('#warn'), true);
  assert.equal(await page.textContent('#warn'), SHORT('ב') + ' ' + FEW);
  assert.equal(await page.innerHTML('#stage .paper'), preview);
  assert.equal(await page.isVisible('#staleMark'), true);
  assert.equal(await page.textContent('#make'), '🔀 ערבוב מחדש');
  assert.deepEqual(await actionsEnabled(page), [true, true, true]);
  // The form is ahead of the preview, so printing asks first; what is shown is the puzzle kept.
  const asked = sentRecord(page);
  await page.click('#askShown');
  assert.deepEqual(await asked, kept);
  assert.deepEqual(page.errors, []);
});

test('a failure before any puzzle leaves the actions off and the button as it was', async () => {
  const fresh = await openStudio(session.browser);
  await fillForm(fresh, { words: 'שולחן' });
  await fresh.click('#make');
  assert.equal(await fresh.textContent('#warn'), FEW);
  assert.equal(await fresh.textContent('#make'), '✨ יצירת תפזורת');
  assert.deepEqual(await actionsEnabled(fresh), [false, false, false]);
  assert.equal(await fresh.isVisible('#empty'), true);
  assert.deepEqual(fresh.errors, []);
  await fresh.close();
});

test('the counter follows the words as they are typed, read as the finals box says', async () => {
  const fifty = Array.from({ length: 50 }, (_, i) => 'אב' + 'אבגדהוזחטיכלמנסעפצקרשת'[i % 22]
    + 'גד'[Math.floor(i / 22) % 2] + 'הו'[Math.floor(i / 44)]).join('\n');
  const cases = [
    // [words, finals, counter]
    ['', true, '0 מילים'],
    ['שלום', true, 'מילה אחת'],
    ['שלום\nא\nשלום', true, 'מילה אחת'],
    ['שלום,בית', true, '2 מילים'],
    [fifty, true, '40 מילים'],
    ['שלום\nשלומ', true, '2 מילים'],
    ['שלום\nשלומ', false, 'מילה אחת'],
  ];
  for (const [words, finals, counter] of cases) {
    await fillForm(page, { finals, words: '' });
    await fillForm(page, { words });
    assert.equal(await page.textContent('#count'), counter, `${words.slice(0, 20)} finals=${finals}`);
  }
  assert.deepEqual(page.errors, []);
});
