// A preview that keeps up with the form: marked when the form has changed since the build, printing
// and saving asking once whether to build first; the focus after a save and after the question.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { axeViolations } from '../harness/axe.mjs';
import { api } from '../harness/http.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, openOptions, buildPuzzle, WORDS } from '../harness/studio.mjs';
import { readWeb } from './lib/template.mjs';

const session = browserSession();
const PLAIN = JSON.parse(readWeb('word-banks.json')).findIndex((b) => !b.pictures);
const STALE = 'השינויים עוד לא בתפזורת';

async function freshStudio() {
  await api(session.program, '/api/draft', {});
  const page = await openStudio(session.browser);
  await openOptions(page);
  return page;
}

async function isMarked(page) {
  const mark = await page.isVisible('#staleMark');
  const note = await page.textContent('#staleNote');
  assert.equal(note === STALE, mark, 'the preview and the dock agree');
  return mark;
}

// The records the page sends to a route, caught on their way to the program and answered as saved.
async function catchSent(page, route) {
  const sent = [];
  await page.route('**' + route, (r) => {
    sent.push(r.request().postDataJSON());
    return r.fulfill({ status: 200, contentType: 'application/json', body: '{"name":"x.docx","path":"x.docx"}\n' });
  });
  return sent;
}

test('a change of what the build reads marks the preview until the form is back or built again', async () => {
  const page = await freshStudio();
  await page.selectOption('#size', '14');
  await buildPuzzle(page);
  assert.equal(await isMarked(page), false);
  // [what, change, change back]
  const cases = [
    ['a word', () => page.fill('#words', ['נר', ...WORDS.slice(1)].join('\n')), () => page.fill('#words', WORDS.join('\n'))],
    ['the level', () => page.check('input[name="level"][value="hard"]'), () => page.check('input[name="level"][value="medium"]')],
    ['the size', () => page.selectOption('#size', '15'), () => page.selectOption('#size', '14')],
    ['final letters', () => page.uncheck('#finals'), () => page.check('#finals')],
    ['versions', () => page.fill('#versions', '3'), () => page.fill('#versions', '1')],
    ['a level each', () => page.check('input[name="versionMode"][value="levels"]'), () => page.check('input[name="versionMode"][value="same"]')],
    ['the message', () => page.fill('#message', 'שלום'), () => page.fill('#message', '')],
    ['clues', () => page.check('#clues'), () => page.uncheck('#clues')],
    ['the shape', () => page.selectOption('#shape', 'heart'), () => page.selectOption('#shape', 'square')],
    // A board too large for large print takes it only at the next build.
    ['large print', () => page.check('#large'), () => page.uncheck('#large')],
  ];
  for (const [what, change, back] of cases) {
    await change();
    assert.equal(await isMarked(page), true, what);
    assert.equal(await page.locator('#make.btn--due').count(), 1, what);
    await back();
    assert.equal(await isMarked(page), false, what + ' back');
  }
  // What reaches the preview at once leaves it unmarked.
  await page.fill('#title', 'כותרת אחרת');
  await page.uncheck('#showList');
  await page.uncheck('#solution');
  assert.equal(await isMarked(page), false);
  await page.check('input[name="level"][value="hard"]');
  await page.click('#make');
  assert.equal(await isMarked(page), false);
  assert.deepEqual(await axeViolations(page, '#app'), []);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test("the word bank's undo after a build marks the preview, in words that fit the zoom too", async () => {
  const page = await freshStudio();
  await page.fill('#words', WORDS.join('\n'));
  await page.click('#bankBtn');
  await page.check(`input[name="bankTheme"][value="${PLAIN}"]`);
  await page.click('#bankUse');
  await page.click('#make');
  assert.equal(await isMarked(page), false);
  await page.click('#bankNote button');
  assert.equal(await page.inputValue('#words'), WORDS.join('\n'));
  assert.equal(await isMarked(page), true);
  assert.deepEqual(await axeViolations(page, '#app'), []);
  // Zoomed, the form with the build button is folded away: the mark says to go back to it.
  assert.doesNotMatch(await page.locator('#staleMark').innerText(), /חזרו לטופס/);
  await page.click('#zoom');
  assert.match(await page.locator('#staleMark').innerText(), /חזרו לטופס ולחצו על "🔀 ערבוב מחדש"/);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('saving a marked preview asks once: go back, save what is shown, or build first', async () => {
  const page = await freshStudio();
  await buildPuzzle(page);
  const sent = await catchSent(page, '/api/docx');
  await page.fill('#words', ['נר', ...WORDS.slice(1)].join('\n'));
  await page.focus('#docx');
  await page.keyboard.press('Enter');
  await page.locator('#staleAsk:not([hidden])').waitFor();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'askBuild');
  assert.equal(await page.textContent('#askShown'), 'לשמור את מה שבתצוגה');
  assert.deepEqual(await axeViolations(page, '#staleAsk'), []);
  // Escape: nothing is saved, and the focus is back on the button.
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#staleAsk'), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'docx');
  assert.equal(sent.length, 0);
  // What is shown: the words of the build; the next save does not ask again.
  await page.click('#docx');
  await page.click('#askShown');
  await page.locator('#toast:not([hidden])').waitFor();
  await page.click('#docx');
  await page.locator('#busy[hidden]').waitFor({ state: 'attached' });
  assert.equal(await page.isVisible('#staleAsk'), false);
  assert.equal(sent.length, 2);
  for (const record of sent) assert.ok(record.words.includes('שופר'));
  // Another change asks again; building first sends the new words and clears the mark.
  await page.check('input[name="level"][value="hard"]');
  await page.click('#docx');
  await page.click('#askBuild');
  await page.locator('#toast:not([hidden])').waitFor();
  assert.equal(sent.length, 3);
  assert.equal(sent[2].level, 'hard');
  assert.ok(sent[2].words.includes('נר'));
  assert.equal(await isMarked(page), false);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('printing a marked preview asks in its own words, and builds first when asked to', async () => {
  const page = await freshStudio();
  await buildPuzzle(page);
  const sent = [];
  await page.route('**/api/print', (r) => {
    sent.push(r.request().postDataJSON());
    return r.fulfill({ status: 400, contentType: 'text/plain; charset=utf-8', body: 'לא עכשיו\n' });
  });
  await page.selectOption('#size', '15');
  await page.click('#print');
  assert.equal(await page.textContent('#askBuild'), 'לבנות מחדש ולהדפיס');
  await page.click('#askBuild');
  await page.locator('#toast:not([hidden])').waitFor();
  assert.equal(sent.length, 1);
  assert.equal(sent[0].grid.length, 15);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('after a save from the keyboard the focus is on "פתיחת הקובץ", and back on the button when the message closes', async () => {
  const page = await freshStudio();
  await buildPuzzle(page);
  await page.focus('#docx');
  await page.keyboard.press('Enter');
  await page.locator('#toast:not([hidden])').waitFor();
  await page.locator('#busy[hidden]').waitFor({ state: 'attached' });
  assert.match(await page.textContent('#toastText'), /^נשמר: /);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'פתיחת הקובץ');
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#toast'), false);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'docx');
  assert.deepEqual(page.errors, []);
  await page.close();
});
