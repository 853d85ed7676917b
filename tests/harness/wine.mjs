// The Windows side of the harness: velorin.exe under Wine, in the prefix
// that the whole run shares (WINEPREFIX, made by wine-prefix.sh).
// Wine takes AppData, LocalAppData and ProgramFiles from the prefix's
// registry, not from the Unix environment, so a sandbox cannot have folders
// of its own: each one empties the program's folders in the prefix instead.
// The fakes are one MinGW program of ours (VELORIN_RECORDER, built from
// tests/service/windows/recorder.cpp), copied in as msedge.exe under the
// Edge candidates and as opener.exe, which the prefix's file types,
// folders and web addresses open with (wine-prefix.sh): what the program
// opens goes through the real shell.
import { spawn } from 'node:child_process';
import {
  copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { scratchFolder } from './scratch.mjs';
import { sleep } from './sleep.mjs';

// Where Wine puts the C: drive, and the Windows names of the Edge candidates'
// variables with the folders the prefix gives them, in the program's order.
const CANDIDATES = [
  ['ProgramFiles(x86)', 'Program Files (x86)'],
  ['ProgramFiles', 'Program Files'],
  ['LocalAppData', null],  // the profile's AppData\Local
];
const BIN_FOLDER = 'velorin-test\\bin';

export class WindowsLayout {
  constructor() {
    this.prefix = process.env.WINEPREFIX;
    this.recorder = process.env.VELORIN_RECORDER;
    if (!this.prefix || !this.recorder) throw new Error('the Windows build is tested with WINEPREFIX and VELORIN_RECORDER set');
    this.drive = path.join(this.prefix, 'drive_c');
    this.profile = path.join(this.drive, 'users', os.userInfo().username);
    this.root = scratchFolder();  // the harness's own scratch
    this.reset();
  }

  // Empties what one run of the program may have left in the prefix.
  reset() {
    for (const folder of [path.join(this.dir('config'), 'Velorin'), path.join(this.dir('cache'), 'Velorin'),
      path.dirname(this.dir('bin'))]) {
      rmSync(folder, { recursive: true, force: true });
    }
    for (const name of this.browsers) rmSync(path.dirname(path.dirname(this.exe(name))), { recursive: true, force: true });
    // Wine made Documents a link to the HOME it had; a folder of its own
    // takes its place, empty for each sandbox.
    const documents = path.join(this.profile, 'Documents');
    rmSync(documents, { recursive: true, force: true });
    mkdirSync(documents);
    mkdirSync(this.dir('bin'), { recursive: true });
  }

  dir(name) {
    switch (name) {
      case 'home': return this.profile;
      case 'config': return path.join(this.profile, 'AppData', 'Roaming');
      case 'cache': return path.join(this.profile, 'AppData', 'Local');
      case 'bin': return path.join(this.drive, ...BIN_FOLDER.split('\\'));
      default: return path.join(this.root, name);
    }
  }

  get browsers() { return CANDIDATES.map(([variable]) => variable); }

  // The fake's executable for a name: "browser" is the first Edge candidate.
  exe(name) {
    if (name === 'opener') return path.join(this.dir('bin'), 'opener.exe');
    const [, folder] = CANDIDATES.find(([variable]) => variable === (name === 'browser' ? CANDIDATES[0][0] : name));
    const root = folder ? path.join(this.drive, folder) : this.dir('cache');
    return path.join(root, 'Microsoft', 'Edge', 'Application', 'msedge.exe');
  }

  stem(name) { return this.exe(name).slice(0, -'.exe'.length); }

  install(name, behaviour) {
    const exe = this.exe(name);
    mkdirSync(path.dirname(exe), { recursive: true });
    rmSync(exe, { force: true });
    if (behaviour === 'not a program') {
      writeFileSync(exe, 'MZ garbage');
      return;
    }
    if (typeof behaviour === 'string') throw new Error('shell fakes are for Linux');
    copyFileSync(this.recorder, exe);
    const { write, exit, hang } = behaviour;
    const words = [];
    if (write !== undefined) words.push(`write ${write}`);
    if (exit !== undefined) words.push(`exit ${exit}`);
    if (hang) words.push('hang');
    rmSync(`${this.stem(name)}.mode`, { force: true });
    if (words.length) writeFileSync(`${this.stem(name)}.mode`, words.join('\n'));
  }

  remove(name) { rmSync(this.exe(name), { force: true }); }

  log(name) { return `${this.stem(name)}.log`; }

  // The helper of a hanging fake marks every 50 ms that it is alive.
  async helperAlive() {
    const mark = `${this.stem('browser')}.alive`;
    const size = () => (existsSync(mark) ? statSync(mark).size : 0);
    const before = size();
    await sleep(300);
    return size() > before;
  }

  get browserExtra() { return []; }

  openerArguments(target) { return [target]; }

  // drive_c/x/y as the program names it: C:\x\y.
  shown(file) {
    const relative = path.relative(this.drive, file);
    if (relative.startsWith('..')) throw new Error(`${file} is not on the C: drive`);
    return relative ? `C:\\${relative.split(path.sep).join('\\')}` : 'C:\\';
  }

  native(text) { return text.replaceAll('/', '\\'); }

  // Wine's own settings come from the test's environment.
  env(extra) {
    const keep = ['WINEPREFIX', 'HOME', 'XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'XDG_CACHE_HOME', 'WINEDEBUG',
      'WINEDLLOVERRIDES', 'DISPLAY', 'LC_ALL', 'LOCPATH', 'WINESERVER', 'WINELOADER'];
    const env = Object.fromEntries(keep.filter((name) => name in process.env).map((name) => [name, process.env[name]]));
    return { ...env, PATH: '/usr/bin:/bin', ...extra };
  }

  spawn(bin, env, prelude, stderr = 'ignore') {
    return spawn('wine', [bin], { env, stdio: ['ignore', 'ignore', stderr], cwd: this.drive });
  }

  // Wine's server, not the program's process, holds the listening socket,
  // so the port cannot name its owner: the start counts as the owner when
  // no other velorin.exe of this prefix runs.
  holdsPort(pid) {
    for (const entry of readdirSync('/proc')) {
      if (!/^\d+$/.test(entry) || Number(entry) === pid) continue;
      try {
        if (!readFileSync(`/proc/${entry}/cmdline`, 'latin1').toLowerCase().includes('velorin.exe')) continue;
        if (readFileSync(`/proc/${entry}/environ`, 'latin1').split('\0').includes(`WINEPREFIX=${this.prefix}`)) return false;
      } catch { /* ended meanwhile */ }
    }
    return true;
  }
}

