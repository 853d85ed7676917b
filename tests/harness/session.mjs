// The set-up and tear-down that a browser test file shares, registered with
// node:test's before and after: Debian's Chromium, and the real program in a
// throw-away environment.
import { after, before } from 'node:test';
import { launchBrowser, useRealBrowser } from './chromium.mjs';
import { api } from './http.mjs';
import { Sandbox, stop } from './program.mjs';

// Registers with node:test's before and after: before the first test,
// Chromium is launched and the program started in the session's sandbox (its
// terms accepted unless `accept` is false; not started when `start` is
// false), then `setUp` runs with the session; after the last test both are
// closed. A test file's own set-up that needs them goes in `setUp`, not in a
// `before` of its own: node:test starts a file's `before` hooks together,
// without waiting for one to end. The session's program can be stopped and
// started again in the same sandbox, which then sees the first run's settings.
// With `realBrowser` the program prints its PDFs with Debian's Chromium, as a
// user's does, in place of the tests' stand-in.
export function browserSession({ accept = true, start = true, realBrowser = false, setUp = async () => {} } = {}) {
  const session = {
    sandbox: new Sandbox(),
    browser: null,
    program: null,
    // Starts the program, in another sandbox when one is given.
    async start(sandbox = session.sandbox) {
      session.sandbox = sandbox;
      session.program = await sandbox.start();
      return session.program;
    },
    async stop() {
      if (session.program) await stop(session.program);
      session.program = null;
    },
  };
  before(async () => {
    session.browser = await launchBrowser();
    if (realBrowser) useRealBrowser(session.sandbox);
    if (start) {
      await session.start();
      if (accept) await api(session.program, '/api/accept');
    }
    await setUp(session);
  });
  after(async () => {
    await session.browser?.close();
    await session.stop();
  });
  return session;
}
