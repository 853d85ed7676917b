// Printing, saving and the message bar: what the user sees when a call works and when it fails.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { BASE } from '../harness/port.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, buildPuzzle } from '../harness/studio.mjs';

let page;
const session = browserSession({
  async setUp({ browser }) {
    page = await openStudio(browser);
    await buildPuzzle(page);
  },
});

async function message() {
  await page.locator('#toast').waitFor();
  return {
    text: await page.textContent('#toastText'),
    bad: await page.locator('#toast.bad').count() === 1,
    buttons: await page.locator('#toastBtns button').allTextContents(),
  };
}

async function until(ok) {
  for (let i = 0; i < 250 && !ok(); i++) await new Promise((resolve) => setTimeout(resolve, 20));
}

async function dismiss() {
  await page.click('#toastX');
  assert.equal(await page.isVisible('#toast'), false);
}

test('print opens the print page in the window named "print"', async () => {
  const popup = page.waitForEvent('popup');
  await page.click('#print');
  const win = await popup;
  const url = new URL(win.url());
  assert.equal(url.origin, new URL(BASE).origin);
  assert.equal(url.pathname + url.search, `/print?k=${session.program.token}&auto=1`);
  assert.equal(await win.evaluate(() => window.name), 'print');
  assert.equal(await page.isVisible('#busy'), false);
  if (!win.isClosed()) await win.close();
});

test('failed calls show their message as a failure', async () => {
  const cases = [
    ['/api/print', '#print', 400, 'התפזורת לא תקינה\n', 'התפזורת לא תקינה'],
    ['/api/print', '#print', 500, '  \n', 'שגיאה'],
    ['/api/docx', '#docx', 400, 'לא הצלחנו לשמור את הקובץ. אולי הוא פתוח בתוכנה אחרת?\n',
      'לא הצלחנו לשמור את הקובץ. אולי הוא פתוח בתוכנה אחרת?'],
    // The guard refuses only a token of an earlier run: the page is out of date.
    ['/api/pdf', '#pdf', 403, 'forbidden\n', 'התוכנה נפתחה מחדש, והדף הזה כבר לא מעודכן. צריך לטעון אותו מחדש, ומה שכתבתם לא יאבד.', ['טעינה מחדש']],
  ];
  for (const [route, button, status, body, shown, buttons = []] of cases) {
    await page.route('**' + route, (r) => r.fulfill({ status, body, contentType: 'text/plain; charset=utf-8' }));
    await page.click(button);
    assert.deepEqual(await message(), { text: shown, bad: true, buttons }, route + ' ' + status);
    assert.equal(await page.isVisible('#busy'), false);
    await page.unroute('**' + route);
    await dismiss();
  }
});

test('a print window that does not open is reported', async () => {
  await page.evaluate(() => { window.open = () => null; });
  await page.click('#print');
  assert.deepEqual(await message(), { text: 'החלון של ההדפסה לא נפתח.', bad: true, buttons: [] });
  await page.reload();
  await page.locator('#levelHint:not(:empty)').waitFor();
  await buildPuzzle(page);
});

test('a saved file is announced with buttons that open it or its folder', async () => {
  const reply = { name: 'חגי תשרי.docx', path: '/home/u/Documents/תפזורות/חגי תשרי.docx' };
  await page.route('**/api/docx', (r) => r.fulfill({ status: 200, contentType: 'application/json', body: JSON.stringify(reply) }));
  const opened = [];
  await page.route('**/api/open', (r) => { opened.push(r.request().postDataJSON()); r.fulfill({ status: 200, contentType: 'application/json', body: 'true\n' }); });
  await page.click('#docx');
  assert.deepEqual(await message(), { text: 'נשמר: חגי תשרי.docx', bad: false, buttons: ['פתיחת הקובץ', 'פתיחת התיקייה'] });
  await page.click('#toastBtns >> text=פתיחת הקובץ');
  await page.click('#toastBtns >> text=פתיחת התיקייה');
  await page.click('#folder');
  await until(() => opened.length === 3);
  assert.equal(await page.isVisible('#toast'), true, 'the bar stays open after its buttons');
  await page.keyboard.press('Escape');
  assert.equal(await page.isVisible('#toast'), false);
  assert.deepEqual(opened, [{ path: reply.path }, {}, {}]);
  // Never over the sheet's footer, in a window as short as a laptop's; gone with a new build,
  // which the saved file does not hold.
  for (const viewport of [{ width: 1280, height: 860 }, { width: 1280, height: 640 }]) {
    await page.setViewportSize(viewport);
    await page.click('#docx');
    await page.locator('#toast').waitFor();
    await page.waitForTimeout(300);
    const foot = await page.locator('.paper .sheet__foot').boundingBox();
    const bar = await page.locator('#toast').boundingBox();
    assert.ok(foot.y + foot.height <= bar.y, `${viewport.height}: the footer ends at ${foot.y + foot.height}, the bar starts at ${bar.y}`);
  }
  await page.click('#make');
  assert.equal(await page.isVisible('#toast'), false, 'a new build takes the notice away');
  await page.setViewportSize({ width: 1280, height: 860 });
  await page.unroute('**/api/docx');
  await page.unroute('**/api/open');
});

test('the busy overlay covers the page while a file is being made', async () => {
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.route('**/api/pdf', async (r) => { await held; r.fulfill({ status: 400, body: 'x\n' }); });
  await page.click('#pdf');
  await page.locator('#busy').waitFor();
  assert.equal(await page.textContent('#busyText'), 'יוצרים PDF...');
  assert.equal(await page.evaluate(() => document.getElementById('app').inert), true);
  release();
  await page.locator('#busy').waitFor({ state: 'hidden' });
  assert.equal(await page.evaluate(() => document.getElementById('app').inert), false);
  await page.unroute('**/api/pdf');
  await dismiss();
});

test('saving through the program: the Word file is written and opened; a failed PDF says so', async () => {
  await page.fill('#title', '');
  await page.click('#docx');
  assert.deepEqual(await message(), { text: 'נשמר: תפזורת.docx', bad: false, buttons: ['פתיחת הקובץ', 'פתיחת התיקייה'] });
  const file = path.join(session.sandbox.puzzlesFolder, 'תפזורת.docx');
  assert.ok(existsSync(file));
  await page.click('#toastBtns >> text=פתיחת הקובץ');
  await until(() => session.sandbox.calls('xdg-open').length > 0);
  assert.deepEqual(session.sandbox.calls('xdg-open').at(-1), [file]);
  await dismiss();

  await page.click('#pdf');
  const shown = await message();
  assert.equal(shown.bad, true);
  assert.equal(shown.text, 'לא הצלחנו ליצור PDF. אפשר להשתמש בכפתור ההדפסה ולבחור "שמירה כ-PDF".');
  assert.equal(await page.isVisible('#busy'), false);
  await dismiss();
});

test('a file or folder that the system cannot open is reported, and where to find it', async () => {
  await page.click('#docx');
  await message();
  session.sandbox.remove('opener');
  try {
    const cases = [
      ['#toastBtns >> text=פתיחת הקובץ', 'לא הצלחנו לפתוח את הקובץ. אפשר לפתוח אותו בעצמכם מהתיקייה "תפזורות" שבתוך "מסמכים".'],
      ['#folder', 'לא הצלחנו לפתוח את התיקייה. אפשר לפתוח אותה בעצמכם: התיקייה "תפזורות" נמצאת בתוך "מסמכים".'],
    ];
    for (const [button, shown] of cases) {
      await page.click(button);
      await page.locator('#toast.bad').waitFor();
      assert.deepEqual(await message(), { text: shown, bad: true, buttons: [] }, button);
      await dismiss();
    }
  } finally {
    session.sandbox.fake('opener');
  }
});

test('a message with buttons stays 15 s, one without 6 s, and a new one restarts the time', async () => {
  const timed = await session.browser.newPage();
  await timed.clock.install({ time: new Date('2026-01-01T08:00:00Z') });
  await timed.goto(BASE + '/');
  await timed.locator('#levelHint:not(:empty)').waitFor();
  await timed.clock.pauseAt(new Date('2026-01-01T09:00:00Z'));
  await buildPuzzle(timed);
  await timed.route('**/api/print', (r) => r.fulfill({ status: 400, body: 'לא\n' }));
  await timed.route('**/api/docx', (r) => r.fulfill({ status: 200, contentType: 'application/json', body: '{"name":"a.docx","path":"/a.docx"}' }));
  const shown = () => timed.isVisible('#toast');

  const cases = [['#print', 6000], ['#docx', 15000]];
  for (const [button, stays] of cases) {
    await timed.click(button);
    await timed.locator('#toast').waitFor();
    await timed.clock.runFor(stays - 1);
    assert.equal(await shown(), true, button);
    await timed.clock.runFor(1);
    assert.equal(await shown(), false, button);
  }

  await timed.click('#docx');
  await timed.locator('#toast').waitFor();
  await timed.clock.runFor(10000);
  await timed.click('#print');
  await timed.locator('#toast.bad').waitFor();
  await timed.clock.runFor(5999);
  assert.equal(await shown(), true);
  assert.equal(await timed.textContent('#toastText'), 'לא');
  assert.equal(await timed.locator('#toastBtns button').count(), 0);
  await timed.clock.runFor(1);
  assert.equal(await shown(), false);
  await timed.close();
});
