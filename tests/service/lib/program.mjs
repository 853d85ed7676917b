// Runs the real velorin executable in a throw-away environment and talks raw
// HTTP to it. The programs it starts are fakes that write their arguments
// down, so it opens no real window: the "browser" (Chromium and its kin on
// PATH, msedge.exe on Windows) and the "opener" (xdg-open, rundll32.exe).
//
// On Linux HOME, the XDG folders and TMPDIR point into one temporary folder
// and PATH holds only the fake scripts. A VELORIN_BIN ending in .exe is the
// Windows build, run under Wine (lib/wine.mjs): there the folders are those
// of the Wine prefix that the whole run shares, emptied for each sandbox.
import { spawn } from 'node:child_process';
import {
  chmodSync, closeSync, existsSync, mkdirSync, openSync, readdirSync, readFileSync, readlinkSync, rmSync, writeFileSync,
} from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { scratchFolder } from './scratch.mjs';
import { WindowsLayout } from './wine.mjs';

export const PORT = 47820;
export const HOST = `127.0.0.1:${PORT}`;
const BIN = process.env.VELORIN_BIN ?? path.resolve('build/velorin');

// Whether the executable under test is the Windows build.
export const WINDOWS = BIN.endsWith('.exe');

// A shell script that appends its arguments to `log`, each ended by a NUL
// and the call by \x01. It needs nothing from PATH (printf is built in).
export function recorder(log, extra = '') {
  return `#!/bin/sh
printf '%s\\0' "$@" >> "${log}"
printf '\\001' >> "${log}"
${extra}
`;
}

// Shell for a fake browser: sets $out to the path given in --print-to-pdf.
const OUT = 'for a in "$@"; do case "$a" in --print-to-pdf=*) out="${a#--print-to-pdf=}";; esac; done';

// The Linux side: fake scripts on PATH, the XDG folders.
class LinuxLayout {
  constructor() {
    this.root = scratchFolder();
    for (const dir of ['home', 'config', 'cache', 'tmp', 'bin']) mkdirSync(this.dir(dir), { recursive: true });
  }

  dir(name) { return path.join(this.root, name); }

  // The browsers that the program looks for on PATH, in its order.
  get browsers() {
    return ['microsoft-edge', 'microsoft-edge-stable', 'google-chrome', 'google-chrome-stable', 'chromium', 'chromium-browser'];
  }

  file(name) { return { browser: 'chromium', opener: 'xdg-open' }[name] ?? name; }

  install(name, behaviour) {
    const file = path.join(this.dir('bin'), this.file(name));
    rmSync(file, { force: true });
    if (behaviour === 'not a program') {
      writeFileSync(file, '\x7fELF garbage', { mode: 0o755 });
      return;
    }
    writeFileSync(file, recorder(this.log(name), typeof behaviour === 'string' ? behaviour : this.shell(behaviour)));
    chmodSync(file, 0o755);
  }

  // What a behaviour ({ write, exit, hang }) does, as shell.
  shell({ write, exit, hang } = {}) {
    const lines = [];
    if (write !== undefined) lines.push(OUT, `/usr/bin/head -c ${write} /dev/zero > "$out"`);
    if (hang) lines.push(`/bin/sleep 100 & echo $! > "${this.root}/helper.pid"`, 'wait');
    if (exit !== undefined) lines.push(`exit ${exit}`);
    return lines.join('\n');
  }

  remove(name) { rmSync(path.join(this.dir('bin'), this.file(name)), { force: true }); }

  log(name) { return path.join(this.root, `${this.file(name)}.log`); }

  // Whether the helper that a hanging fake browser started still runs.
  helperAlive() {
    const pid = readFileSync(path.join(this.root, 'helper.pid'), 'utf8').trim();
    if (!existsSync(`/proc/${pid}/stat`)) return false;
    return readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1][0] !== 'Z';
  }

  // Arguments that the program puts before its own in every browser start.
  get browserExtra() { return process.getuid?.() === 0 ? ['--no-sandbox'] : []; }

  openerArguments(target) { return [target]; }

  shown(file) { return file; }

  native(text) { return text; }

  env(extra) {
    return {
      ...sanitizerOptions(),
      HOME: this.dir('home'),
      XDG_CONFIG_HOME: this.dir('config'),
      XDG_CACHE_HOME: this.dir('cache'),
      TMPDIR: this.dir('tmp'),
      PATH: this.dir('bin'),
      ...extra,
    };
  }

  // The program itself, or, with a `prelude` (a sandbox's own), /bin/sh
  // running that shell (a umask, a limit) and then replacing itself with it.
  spawn(bin, env, prelude, stderr = 'ignore') {
    const stdio = ['ignore', 'ignore', stderr];
    if (!prelude) return spawn(bin, [], { env, stdio });
    return spawn('/bin/sh', ['-c', `${prelude}\nexec "$0"`, bin], { env, stdio });
  }

  // Whether the process holds the socket listening on the port; true where
  // /proc cannot tell.
  holdsPort(pid) { return holdsPort(pid); }
}

export class Sandbox {
  // `bin`: the executable, by default VELORIN_BIN (or build/velorin).
  constructor({ bin = BIN } = {}) {
    this.bin = bin;
    this.windows = bin.endsWith('.exe');
    this.layout = this.windows ? new WindowsLayout() : new LinuxLayout();
    this.root = this.layout.root;
    this.forgotten = new Map();  // log → the number of its calls forgotten
    this.fake('browser');
    this.fake('opener');
  }

  // The sandbox's folders as this machine sees them: home, config (the
  // settings' folder), cache (the local data folder), bin (the fakes).
  dir(name) { return this.layout.dir(name); }

  // Puts a fake in place of a program the service starts: "browser",
  // "opener", or one of `browsers`. `behaviour` is what it does after
  // recording: { write: bytes to the --print-to-pdf path, exit: status,
  // hang: true to start a helper and never end }, or "not a program"; on
  // Linux also shell text.
  fake(name, behaviour = {}) { this.layout.install(name, behaviour); }

  remove(name) { this.layout.remove(name); }

  // The places the program looks for its browser, in its order.
  get browsers() { return this.layout.browsers; }

  // Every recorded call of a fake program since the calls were last
  // forgotten, as argument arrays.
  calls(name) {
    return this.allCalls(name).slice(this.forgotten.get(this.layout.log(name)) ?? 0);
  }

  allCalls(name) {
    const log = this.layout.log(name);
    if (!existsSync(log)) return [];
    return readFileSync(log, 'utf8').split('\x01').slice(0, -1)
      .map((call) => call.split('\0').slice(0, -1));
  }

  // The recorded calls once there are at least `count` (or after 15 s): a
  // started program writes its record a moment after the start returns,
  // and under Wine on a busy machine that moment can last seconds.
  async callsOnce(name, count = 1) {
    for (let i = 0; i < 600 && this.calls(name).length < count; i++) await sleep(25);
    return this.calls(name);
  }

  // Forgetting marks how many calls to pass over: a log is never removed
  // while a fake that has just recorded may still hold it open (under Wine
  // a record was now and then lost after a log had been removed and made
  // anew).
  forgetCalls() {
    for (const name of ['browser', 'opener', ...this.browsers]) {
      this.forgotten.set(this.layout.log(name), this.allCalls(name).length);
    }
  }

  // Whether the helper that a hanging fake browser started still runs.
  helperAlive() { return this.layout.helperAlive(); }

  // Arguments that the program puts before its own in every browser start.
  get browserExtra() { return this.layout.browserExtra; }

  // The opener's arguments for one target.
  openerArguments(target) { return this.layout.openerArguments(target); }

  // A path of this machine as the program names it (on Windows C:\...).
  shown(file) { return this.layout.shown(file); }

  // A path text with the platform's separators.
  native(text) { return this.layout.native(text); }

  get settingsFile() { return path.join(this.dir('config'), 'Velorin', 'settings.json'); }
  get puzzlesFolder() { return path.join(this.dir('home'), 'Documents', 'תפזורות'); }

  env(extra = {}) { return this.layout.env(extra); }

  // Starts the program; resolves once it answers, with its token. While
  // another instance holds the port (a start then hands over and ends at
  // once), it waits for the port and tries again, for up to two minutes.
  async start(extra = {}) {
    for (let tries = 0; ; tries++) {
      try {
        return await this.startOnce(extra);
      } catch (error) {
        if (!error.handedOver || tries >= 240) throw error;
        this.forgetCalls();  // the hand-over opened a window of the other instance
        await sleep(500);
      }
    }
  }

  async startOnce(extra) {
    const began = performance.now();
    // stderr goes to a file (not a pipe, which its children would inherit
    // as a socket): a start that fails says why there.
    const log = path.join(this.layout.root, 'stderr.log');
    const stderr = openSync(log, 'w');
    const child = this.layout.spawn(this.bin, this.env(extra), this.prelude, stderr);
    closeSync(stderr);
    const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
    const program = { child, exited, pid: child.pid };
    // Wine's start takes longer than a native one.
    while (performance.now() - began < 15000) {
      const ended = await Promise.race([exited, sleep(25).then(() => null)]);
      if (ended) {
        const said = readFileSync(log, 'utf8').slice(-2000).trim();
        const error = new Error(`velorin ended early: ${JSON.stringify(ended)}${said ? `, saying: ${said}` : ''}`);
        error.handedOver = ended.code === 0;
        throw error;
      }
      let answered = false;
      try {
        answered = (await request({ path: '/' })).status === 200;
      } catch { /* not listening yet */ }
      if (!answered) continue;
      // The answer may have come from another instance that this one is
      // handing over to: only a start whose own process holds the listening
      // socket counts.
      if (!this.layout.holdsPort(child.pid)) {
        await Promise.race([exited, sleep(150)]);
        continue;
      }
      program.firstAnswer = performance.now() - began;
      const reply = await request({ path: '/' });
      program.page = reply.text;
      program.token = /const TOKEN = "([0-9a-f]{48})"/.exec(reply.text)?.[1];
      // The window opener starts the browser 150 ms after start; wait for it
      // so a test that swaps the fake browser afterwards gets only its own calls.
      const windowOpened = () => ['browser', 'opener', ...this.browsers].some((name) => this.calls(name).length);
      for (let wait = 0; wait < 300 && !windowOpened(); wait++) {
        await sleep(50);
      }
      return program;
    }
    child.kill('SIGKILL');
    throw new Error('velorin did not answer');
  }

  // Runs the program to its end without waiting for it to answer.
  run(extra = {}) {
    const child = this.layout.spawn(this.bin, this.env(extra), this.prelude);
    return new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  }
}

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

// The sanitizer builds (scripts/sanitize.sh) tell the program where to
// write its reports.
function sanitizerOptions() {
  return Object.fromEntries(Object.entries(process.env).filter(([name]) => /^(ASAN|UBSAN|TSAN|LSAN)_OPTIONS$/.test(name)));
}

export async function stop(program) {
  if (program.child.exitCode === null && program.child.signalCode === null) program.child.kill('SIGKILL');
  await program.exited;
}

export function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// One raw HTTP/1.1 exchange on a fresh connection. Header names and values
// are sent exactly as given; the reply keeps its header names as written.
export function request({ method = 'GET', path: target = '/', headers = {}, body, host = HOST } = {}) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(PORT, '127.0.0.1');
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.on('end', () => {
      const raw = Buffer.concat(chunks);
      const split = raw.indexOf('\r\n\r\n');
      if (split < 0) return reject(new Error('no reply'));
      const [statusLine, ...lines] = raw.subarray(0, split).toString('latin1').split('\r\n');
      const headerList = lines.map((line) => {
        const colon = line.indexOf(':');
        return [line.slice(0, colon), line.slice(colon + 1).trim()];
      });
      const bodyBytes = raw.subarray(split + 4);
      resolve({
        status: Number(statusLine.split(' ')[1]),
        headerList,
        header: (name) => headerList.find(([n]) => n.toLowerCase() === name.toLowerCase())?.[1],
        body: bodyBytes,
        text: bodyBytes.toString('utf8'),
      });
    });
    const payload = body === undefined ? Buffer.alloc(0) : Buffer.from(body);
    let head = `${method} ${target} HTTP/1.1\r\n`;
    if (host !== null) head += `Host: ${host}\r\n`;
    for (const [name, value] of Object.entries(headers)) head += `${name}: ${value}\r\n`;
    if (body !== undefined) head += `Content-Length: ${payload.length}\r\n`;
    head += 'Connection: close\r\n\r\n';
    socket.write(Buffer.concat([Buffer.from(head, 'latin1'), payload]));
  });
}

// A guarded API call with the program's token.
export function api(program, route, body = '{}', headers = {}) {
  return request({ method: 'POST', path: route, body, headers: { 'X-Token': program.token, ...headers } });
}
