// A desktop for the real, headed app window: Xvfb on a free display with openbox as
// its window manager, so that a window can be minimised and closed as a user would
// (xdotool and wmctrl), and what reaches the program meanwhile. A headless page never
// counts as hidden, so a window in the background needs this; the program starts the real
// browser as its app window (chromium.mjs: useRealBrowser).
import { spawn, execFile, execFileSync } from 'node:child_process';
import { promisify } from 'node:util';
import { PORT } from './port.mjs';
import { sleep } from './sleep.mjs';

const run = promisify(execFile);

// Starts Xvfb (which picks a free display and writes its number to fd 3) and the window
// manager; resolves once the manager has taken the screen.
export async function startDesktop() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const number = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(text.trim());
    });
    xvfb.once('exit', () => reject(new Error('Xvfb ended at start')));
  });
  const display = ':' + number;
  const env = { ...process.env, DISPLAY: display };
  const wm = spawn('openbox', ['--sm-disable'], { env, stdio: 'ignore' });
  const desktop = {
    display,
    x: (tool, ...args) => run(tool, args, { env }).then((r) => r.stdout.trim()),
    async stop() {
      for (const child of [wm, xvfb]) {
        if (child.exitCode === null && child.signalCode === null) {
          child.kill();
          await new Promise((resolve) => child.once('exit', resolve));
        }
      }
    },
  };
  for (let i = 0; i < 100; i++) {
    const check = await desktop.x('xprop', '-root', '_NET_SUPPORTING_WM_CHECK').catch(() => '');
    if (/window id/.test(check)) return desktop;
    await sleep(100);
  }
  await desktop.stop();
  throw new Error('the window manager did not start');
}

// The visible browser windows, as X window ids; waits up to `seconds` for the first.
export async function browserWindows(desktop, seconds = 30) {
  for (let i = 0; i < seconds * 5; i++) {
    const found = await desktop.x('xdotool', 'search', '--onlyvisible', '--class', 'chromium').catch(() => '');
    if (found) return found.split('\n');
    await sleep(200);
  }
  return [];
}

export async function minimize(desktop, windows) {
  for (const id of windows) await desktop.x('xdotool', 'windowminimize', '--sync', id);
}

// Whether the window manager holds the window iconic (minimised).
export async function iconic(desktop, id) {
  return /window state: Iconic/.test(await desktop.x('xprop', '-id', id, 'WM_STATE'));
}

// Closes a window as its close button does (the manager asks the browser to close it).
export async function closeWindow(desktop, id) {
  await desktop.x('wmctrl', '-i', '-c', id);
}

// Resolves with the time in ms until the program has ended, or null after `ms`.
export async function endsWithin(program, ms) {
  const t0 = performance.now();
  const ended = await Promise.race([program.exited.then(() => true), sleep(ms).then(() => false)]);
  return ended ? performance.now() - t0 : null;
}

// Bytes received so far on each of the program's connections, by the client's address,
// from the kernel's TCP statistics (ss, from iproute2).
function receivedBytes() {
  const table = new Map();
  let text = '';
  try {
    text = execFileSync('ss', ['-tinH', 'state', 'established', `( sport = :${PORT} )`], { encoding: 'utf8' });
  } catch { return table; }
  let peer = null;
  for (const line of text.split('\n')) {
    const fields = line.trim().split(/\s+/);
    if (/^\d+$/.test(fields[0] ?? '') && fields.length >= 4) peer = fields[3];
    const bytes = /bytes_received:(\d+)/.exec(line);
    if (peer && bytes) table.set(peer, Number(bytes[1]));
  }
  return table;
}

// Records the time of every request that reaches the program until stopped: a new
// connection, or more bytes on one it keeps open (kept-alive connections stay open
// while idle). The page sends nothing but its pings while it is left alone, so the
// times are those of the pings.
export function watchConnections() {
  let last = receivedBytes();
  const times = [];
  const timer = setInterval(() => {
    const now = receivedBytes();
    for (const [peer, bytes] of now) {
      if (bytes > (last.get(peer) ?? 0)) { times.push(performance.now()); break; }
    }
    last = now;
  }, 100);
  return { times, stop: () => clearInterval(timer) };
}
