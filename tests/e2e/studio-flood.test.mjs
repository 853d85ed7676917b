// Another client holds more connections than the program keeps (under the
// descriptor limit most systems give a user's processes): the program closes
// its longest-idle connections to make room, the page's own among them, and
// the page goes on without a word to the user while the browser connects anew.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { flood } from '../harness/flood.mjs';
import { api } from '../harness/http.mjs';
import { PORT } from '../harness/port.mjs';
import { Sandbox } from '../harness/program.mjs';
import { browserSession } from '../harness/session.mjs';
import { openStudio, buildPuzzle } from '../harness/studio.mjs';

const session = browserSession({ start: false });

// The local ends of the connections to the program that other processes
// than this one (the browser's) hold.
function browserConnections() {
  const lines = execFileSync('ss', ['-Htnp', 'state', 'established', `( dport = :${PORT} )`], { encoding: 'utf8' });
  return new Set(lines.split('\n').filter((line) => line && !line.includes(`pid=${process.pid},`))
    .map((line) => line.trim().split(/\s+/)[2]));
}

async function eventually(what, check) {
  for (let i = 0; i < 200; i++) {
    if (await check()) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(what);
}

test('the studio keeps working, without a message, while a flood of connections is held', async () => {
  const home = new Sandbox();
  home.prelude = 'ulimit -n 1024';
  const app = await session.start(home);
  await api(app, '/api/accept');
  const page = await openStudio(session.browser);
  await page.fill('#title', 'לפני ההצפה');
  await buildPuzzle(page);
  const draftTitle = async () => JSON.parse((await api(app, '/api/state')).text).draft?.title;
  await eventually('the first draft did not reach the program', async () => await draftTitle() === 'לפני ההצפה');
  // Any link message the page shows from now on is written down.
  await page.evaluate(() => {
    window.linkMessages = [];
    new MutationObserver(() => {
      const toast = document.getElementById('toast');
      if (toast.dataset.link) window.linkMessages.push(toast.dataset.link);
    }).observe(document.getElementById('toast'), { attributes: true, childList: true, subtree: true });
  });
  const pageConnections = browserConnections();
  assert.ok(pageConnections.size > 0, 'the page keeps connections open');

  const held = await flood(1100);
  try {
    await eventually('the page\'s idle connections were not closed', () =>
      [...pageConnections].every((end) => !browserConnections().has(end)));

    await page.fill('#title', 'חנוכה');
    await buildPuzzle(page, ['סביבון', 'לביבה', 'חנוכייה', 'נרות', 'מכבים']);
    await eventually('the new draft did not reach the program', async () => await draftTitle() === 'חנוכה');
    await page.click('#docx');
    await page.locator('#toast').waitFor();
    assert.equal(await page.textContent('#toastText'), 'נשמר: חנוכה.docx');
    assert.ok(existsSync(path.join(home.puzzlesFolder, 'חנוכה.docx')));
    assert.deepEqual(await page.evaluate(() => window.linkMessages), []);
    assert.deepEqual(page.errors, []);
  } finally {
    held.release();
  }
});
