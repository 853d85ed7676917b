// Runs the real velorin executable in a throw-away environment. The programs
// it starts are fakes that write their arguments down, so it opens no real
// window: the "browser" (Chromium and its kin on PATH, msedge.exe on Windows)
// and the "opener" (xdg-open, rundll32.exe).
//
// On Linux the folders are a temporary folder's (linux.mjs). A VELORIN_BIN
// ending in .exe is the Windows build, run under Wine (wine.mjs): there the
// folders are those of the Wine prefix that the whole run shares, emptied for
// each sandbox.
import { closeSync, existsSync, openSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { request } from './http.mjs';
import { LinuxLayout } from './linux.mjs';
import { portFree } from './port.mjs';
import { sleep } from './sleep.mjs';
import { WindowsLayout } from './wine.mjs';

// The executable under test: VELORIN_BIN, else build/velorin of the checkout.
export const BIN = process.env.VELORIN_BIN ?? path.resolve('build/velorin');

// Whether the executable under test is the Windows build.
export const WINDOWS = BIN.endsWith('.exe');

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

  // Starts the program with `extra` added to its environment; resolves once
  // it answers, with its token, its page and `firstAnswer`, the milliseconds
  // from the start to its first 200 on /, asked every `poll` ms. While another
  // instance holds the port (a start would hand over to it and end at once),
  // it waits for the port and tries again, for up to two minutes.
  async start(extra = {}, { poll = 25 } = {}) {
    for (let tries = 0; ; tries++) {
      await portFree();
      try {
        return await this.startOnce(extra, poll);
      } catch (error) {
        if (!error.handedOver || tries >= 240) throw error;
        this.forgetCalls();  // the hand-over opened a window of the other instance
        await sleep(500);
      }
    }
  }

  async startOnce(extra, poll) {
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
      const ended = await Promise.race([exited, sleep(poll).then(() => null)]);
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
      const firstAnswer = performance.now() - began;
      // The answer may have come from another instance that this one is
      // handing over to: only a start whose own process holds the listening
      // socket counts.
      if (!this.layout.holdsPort(child.pid)) {
        await Promise.race([exited, sleep(150)]);
        continue;
      }
      program.firstAnswer = firstAnswer;
      const reply = await request({ path: '/' });
      program.page = reply.text;
      program.token = /\bTOKEN = "([0-9a-f]{48})"/.exec(reply.text)?.[1];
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

// Ends a started program by its process id and waits until it has ended.
export async function stop(program) {
  if (program.child.exitCode === null && program.child.signalCode === null) program.child.kill('SIGKILL');
  await program.exited;
}
