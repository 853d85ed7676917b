// Starts the real executable in a throw-away environment: its own HOME, configuration,
// cache and temporary folders, and a PATH whose chromium and xdg-open only write down
// their arguments, so starting the program opens no real window.
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync, chmodSync } from 'node:fs';
import path from 'node:path';

const PORT = 47820;
const BASE = `http://127.0.0.1:${PORT}`;

function fakeTools(dir) {
  const bin = path.join(dir, 'bin');
  mkdirSync(bin, { recursive: true });
  for (const name of ['chromium', 'xdg-open']) {
    const file = path.join(bin, name);
    writeFileSync(file, `#!/bin/sh\nprintf '%s\\n' "$*" >> "${path.join(dir, name + '.log')}"\n`);
    chmodSync(file, 0o755);
  }
  return bin;
}

async function answering(child) {
  for (let i = 0; i < 200; i++) {
    if (child.exitCode !== null) throw new Error(`velorin ended with ${child.exitCode}`);
    try {
      const reply = await fetch(BASE + '/');
      if (reply.ok) return reply.text();
    } catch { /* not listening yet */ }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error('velorin did not answer on ' + BASE);
}

// home: a folder that outlives one run, so a second start sees the first one's settings.
export async function startProgram(home) {
  const dirs = Object.fromEntries(['home', 'config', 'cache', 'tmp']
    .map((name) => [name, path.join(home, name)]));
  Object.values(dirs).forEach((d) => mkdirSync(d, { recursive: true }));
  const env = {
    ...process.env,
    HOME: dirs.home,
    XDG_CONFIG_HOME: dirs.config,
    XDG_CACHE_HOME: dirs.cache,
    TMPDIR: dirs.tmp,
    PATH: fakeTools(home) + path.delimiter + process.env.PATH,
  };
  const child = spawn(process.env.VELORIN_BIN, [], { env, stdio: 'ignore' });
  const page = await answering(child);
  const token = /const TOKEN = "([0-9a-f]{48})"/.exec(page)[1];
  return {
    base: BASE,
    token,
    stop: async () => {
      if (child.exitCode !== null) return;
      const ended = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      await ended;
    },
  };
}
