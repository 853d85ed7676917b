// Other test runs on this machine start the program too, and a start that
// finds the port taken hands over and ends. A start counts only once its
// own process holds the listening socket, so no test talks to another
// run's program.
import { readdirSync, readFileSync, readlinkSync } from 'node:fs';
import { PORT, sleep, stop } from './program.mjs';

// Whether process `pid` holds the socket listening on the port; true where
// /proc cannot tell.
export function holdsPort(pid) {
  let table;
  try { table = readFileSync('/proc/net/tcp', 'utf8'); } catch { return true; }
  const port = ':' + PORT.toString(16).toUpperCase().padStart(4, '0');
  const listening = new Set(table.split('\n').slice(1).map((line) => line.trim().split(/\s+/))
    .filter((f) => f[1]?.endsWith(port) && f[3] === '0A').map((f) => `socket:[${f[9]}]`));
  try {
    return readdirSync(`/proc/${pid}/fd`).some((fd) => {
      try { return listening.has(readlinkSync(`/proc/${pid}/fd/${fd}`)); } catch { return false; }
    });
  } catch { return false; }
}

export async function startOwn(sandbox, extra = {}) {
  for (let tries = 0; ; tries++) {
    const program = await sandbox.start(extra);
    if (holdsPort(program.pid)) return program;
    await stop(program);
    if (tries >= 240) throw new Error('another program keeps the port');
    sandbox.forgetCalls();
    await sleep(500);
  }
}
