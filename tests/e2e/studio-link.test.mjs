// The program ends while its window stays open, and is started again: the page says so in
// Hebrew, keeps what is typed meanwhile in the browser, and brings it back at the next start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { api } from '../harness/http.mjs';
import { Sandbox } from '../harness/program.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, buildPuzzle } from '../harness/studio.mjs';

const GONE = 'התוכנה נסגרה. כדי להמשיך, צריך לפתוח את Velorin שוב. מה שכתבתם לא יאבד.';
const STALE = 'התוכנה נפתחה מחדש, והדף הזה כבר לא מעודכן. צריך לטעון אותו מחדש, ומה שכתבתם לא יאבד.';

// Each test starts the program itself: the first in a sandbox of its own, the
// others in a fresh one when the program is not running.
const session = browserSession({ start: false });

function message(page) {
  return page.evaluate(() => ({
    shown: !document.getElementById('toast').hidden,
    text: document.getElementById('toastText').textContent,
    bad: document.getElementById('toast').classList.contains('bad'),
    buttons: [...document.querySelectorAll('#toastBtns button')].map((b) => b.textContent),
  }));
}

async function waitForMessage(page, text) {
  await page.waitForFunction((t) => !document.getElementById('toast').hidden
    && document.getElementById('toastText').textContent === t, text, { timeout: 20000 });
}

const kept = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('velorin.form')));

async function storedDraft() {
  return JSON.parse((await api(session.program, '/api/state')).text).draft;
}

// Polls until `check` gives true, for up to 20 s; fails with `what` otherwise.
async function eventually(what, check) {
  for (let i = 0; i < 200; i++) {
    if (await check()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(what);
}

const keptNone = (page) => eventually('the browser still keeps the form', async () => await kept(page) === null);
const programHas = (title) => eventually(`the program's draft is not "${title}"`, async () => (await storedDraft())?.title === title);

test('the program ends, the user goes on, and the next start brings the edits back', async () => {
  await session.start(new Sandbox());
  await api(session.program, '/api/accept');
  // One context is one browser profile: its pages share the page's storage, as the app
  // windows of one run and of the next do.
  const profile = await session.browser.newContext();
  const page = await openStudio(profile);
  await page.fill('#title', 'חגים');
  await buildPuzzle(page);
  await programHas('חגים');
  await keptNone(page);

  await session.stop();
  await page.fill('#title', 'חגי תשרי');
  await page.check('input[name="level"][value="hard"]');
  await waitForMessage(page, GONE);
  assert.deepEqual(await message(page), { shown: true, text: GONE, bad: true, buttons: [] });
  assert.deepEqual({ title: (await kept(page)).title, level: (await kept(page)).level },
    { title: 'חגי תשרי', level: 'hard' });

  // Print and both saves say the same, never the browser's own words; no window opens.
  let popups = 0;
  page.on('popup', () => { popups++; });
  for (const button of ['#print', '#pdf', '#docx']) {
    await page.click('#toastX');
    await page.click(button);
    // The level changed since the build: the first of them asks, once, and what is shown goes.
    if (button === '#print') await page.click('#askShown');
    await page.locator('#toast').waitFor();
    assert.deepEqual(await message(page), { shown: true, text: GONE, bad: true, buttons: [] }, button);
    assert.equal(await page.isVisible('#busy'), false, button);
  }
  await page.click('#folder');
  assert.equal(popups, 0);
  // It is not on the 6-second timer of other messages: it stays until the program answers.
  await page.waitForTimeout(6500);
  assert.equal((await message(page)).text, GONE);
  assert.doesNotMatch(await page.textContent('body'), /Failed to fetch|NetworkError|forbidden/);

  // Started again: the old page learns from its next ping that it is out of date.
  await session.start();
  await waitForMessage(page, STALE);
  assert.deepEqual(await message(page), { shown: true, text: STALE, bad: true, buttons: ['טעינה מחדש'] });
  await page.click('#toastX');
  await page.click('#print');
  assert.equal((await message(page)).text, STALE, 'an action on the old page says the same');

  // The new run's window brings back what was typed while the program was gone.
  const fresh = await openStudio(profile);
  assert.deepEqual(await fresh.evaluate(() => [document.getElementById('title').value,
    document.querySelector('input[name="level"]:checked').value]), ['חגי תשרי', 'hard']);
  await programHas('חגי תשרי');
  await keptNone(fresh);

  // The old page reloads with the new run's token and the form as it was.
  await Promise.all([page.waitForEvent('load'), page.click('#toastBtns >> text=טעינה מחדש')]);
  await page.locator('#levelHint:not(:empty)').waitFor();
  assert.equal(await page.inputValue('#title'), 'חגי תשרי');
  assert.equal(await page.isVisible('#toast'), false);
  await page.fill('#title', 'חגי תשרי ב');
  await programHas('חגי תשרי ב');
  await profile.close();
});

test('without kept edits the program\'s draft is the form; with them, they are', async () => {
  if (!session.program) await session.start(new Sandbox());
  await api(session.program, '/api/accept');
  await api(session.program, '/api/draft', { title: 'מהתוכנה', words: 'אחת\nשתיים' });
  const profile = await session.browser.newContext();
  const plain = await openStudio(profile);
  assert.equal(await plain.inputValue('#title'), 'מהתוכנה');
  // A window that closed before its draft went out leaves the form in the browser.
  await plain.evaluate(() => localStorage.setItem('velorin.form', JSON.stringify({
    title: 'מהדפדפן', words: 'שלוש', level: 'easy', size: '10', showList: false, solution: true, finals: true,
  })));
  await plain.close();
  const next = await openStudio(profile);
  assert.deepEqual(await next.evaluate(() => [document.getElementById('title').value,
    document.getElementById('words').value, document.getElementById('size').value,
    document.getElementById('showList').checked, document.getElementById('count').textContent]),
  ['מהדפדפן', 'שלוש', '10', false, 'מילה אחת']);
  await programHas('מהדפדפן');
  await keptNone(next);
  await profile.close();
});

test('a passing failure to reach the program clears once it answers again', async () => {
  if (!session.program) await session.start(new Sandbox());
  await api(session.program, '/api/accept');
  const page = await openStudio(session.browser);
  await page.route('**/api/**', (r) => r.abort('connectionrefused'));
  await page.fill('#title', 'בלי קשר');
  await waitForMessage(page, GONE);
  await page.unroute('**/api/**');
  // The next ping answers: the message goes, and what was typed meanwhile reaches the program.
  await page.locator('#toast').waitFor({ state: 'hidden', timeout: 20000 });
  await programHas('בלי קשר');
  await keptNone(page);
  await page.close();
});
