// The warm-up after start-up, which readies the first build's fonts and collation, leaves no trace:
// nothing stays in the document, nothing is drawn where the user sees it, and no random draw is
// taken from the builds.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BASE } from '../harness/port.mjs';
import { browserSession } from '../harness/session.mjs';
import { buildPuzzle } from '../harness/studio.mjs';

const session = browserSession();

test('after the warm-up the page is as it loaded, and the first build draws as always', async () => {
  const page = await session.browser.newPage({ viewport: { width: 1280, height: 860 } });
  // Counts the draws of Math.random, and notes every element added to the body and what it holds.
  await page.addInitScript(() => {
    const random = Math.random;
    window.draws = 0;
    Math.random = () => { window.draws++; return random(); };
    window.added = [];
    addEventListener('DOMContentLoaded', () => {
      new MutationObserver((changes) => {
        for (const change of changes) {
          for (const node of change.addedNodes) window.added.push(node.querySelectorAll?.('.sheet').length ?? 0);
        }
      }).observe(document.body, { childList: true });
    });
  });
  await page.goto(BASE + '/');
  await page.locator('#levelHint:not(:empty)').waitFor();
  const body = () => page.evaluate(() => [...document.body.children].map((el) => el.id || el.tagName));
  const before = await body();
  // Each sheet is also measured on its own while it is drawn; the warm-up then lays out all three.
  await page.waitForFunction(() => window.added.includes(3), null, { timeout: 10_000 });
  assert.deepEqual(await body(), before);
  assert.equal(await page.evaluate(() => window.draws), 0);
  assert.equal(await page.locator('.sheet').count(), 0);
  await buildPuzzle(page);
  assert.equal(await page.locator('#stage .sheet').count(), 1);
  assert.ok(await page.evaluate(() => window.draws) > 0);
  await page.close();
});
