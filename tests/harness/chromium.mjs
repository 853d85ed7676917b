// Debian's Chromium, the one browser of the tests and benchmarks: driven
// through playwright-core (no downloaded browsers), or put in place of the
// fake browser of a sandbox, so that the program itself starts it.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

export function launchBrowser() {
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium refuses to start as root without this.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  return chromium.launch({ executablePath: CHROMIUM, args });
}

// Makes the sandbox's `chromium` the real browser, with `flags` added after
// the program's own; its calls are still recorded. Its launcher script needs
// the usual tools, which the sandbox's PATH lacks. The browser leads its own
// process group (the program starts it so): `stop` ends that group by the id
// the wrapper wrote down.
export function useRealBrowser(sandbox, flags = []) {
  const pidFile = path.join(sandbox.root, 'browser.pid');
  const quoted = flags.map((f) => `'${f}'`).join(' ');
  sandbox.fake('chromium', `echo $$ > '${pidFile}'\nPATH=/usr/bin:/bin exec '${CHROMIUM}' "$@" ${quoted}`);
  return {
    pid() {
      try { return Number(readFileSync(pidFile, 'utf8')); } catch { return 0; }
    },
    stop() {
      const pid = this.pid();
      if (pid > 0) {
        try { process.kill(-pid, 'SIGKILL'); } catch { /* already ended */ }
      }
    },
  };
}
