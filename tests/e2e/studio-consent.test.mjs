// The terms dialog: on first run it cannot be dismissed until the user agrees, and the
// agreement outlives a restart of the program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { browserSession } from '../harness/session.mjs';
import { openStudio } from '../harness/studio.mjs';

const session = browserSession({ accept: false });

test('first run: the dialog holds until consent, then hands over to the title', async () => {
  const page = await openStudio(session.browser);
  const about = page.locator('#about');
  await about.waitFor();
  assert.equal(await page.isVisible('#agreeRow'), true);
  assert.equal(await page.isVisible('#aboutX'), false);
  assert.equal(await page.isDisabled('#start'), true);
  assert.equal(await page.isChecked('#agree'), false);

  // None of the usual ways out works before consent.
  await page.keyboard.press('Escape');
  await page.mouse.click(5, 5);
  assert.equal(await about.isVisible(), true);

  await page.check('#agree');
  assert.equal(await page.isEnabled('#start'), true);
  await page.uncheck('#agree');
  assert.equal(await page.isDisabled('#start'), true);

  await page.check('#agree');
  await page.click('#start');
  await about.waitFor({ state: 'hidden' });
  assert.equal(await page.evaluate(() => document.activeElement.id), 'title');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('after a restart the terms stay accepted; "?" opens the plain dialog', async () => {
  await session.stop();
  await session.start();
  const page = await openStudio(session.browser);
  assert.equal(await page.isVisible('#about'), false);

  await page.click('#aboutBtn');
  assert.equal(await page.isVisible('#about'), true);
  assert.equal(await page.isVisible('#agreeRow'), false);
  assert.equal(await page.isVisible('#start'), false);
  assert.match(await page.textContent('#about'), /גרסה 1\.0\.0\./);

  // Each way out closes it now.
  const ways = [
    ['×', () => page.click('#aboutX')],
    ['Escape', () => page.keyboard.press('Escape')],
    ['outside click', () => page.mouse.click(5, 5)],
  ];
  for (const [name, close] of ways) {
    if (!(await page.isVisible('#about'))) await page.click('#aboutBtn');
    await close();
    assert.equal(await page.isVisible('#about'), false, name);
  }
  await page.close();
});
