// The Linux side of the harness: HOME, the XDG folders and TMPDIR point into
// one temporary folder, and PATH holds only fake scripts that write their
// arguments down in place of the programs the service starts.
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { holdsPort } from './port.mjs';
import { scratchFolder } from './scratch.mjs';

// A shell script that appends its arguments to `log`, each ended by a NUL
// and the call by \x01. It needs nothing from PATH (printf is built in).
function recorder(log, extra = '') {
  return `#!/bin/sh
printf '%s\\0' "$@" >> "${log}"
printf '\\001' >> "${log}"
${extra}
`;
}

// Shell for a fake browser: sets $out to the path given in --print-to-pdf.
const OUT = 'for a in "$@"; do case "$a" in --print-to-pdf=*) out="${a#--print-to-pdf=}";; esac; done';

// The Linux side: fake scripts on PATH, the XDG folders.
export class LinuxLayout {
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

// The sanitizer builds (scripts/sanitize.sh) tell the program where to
// write its reports.
function sanitizerOptions() {
  return Object.fromEntries(Object.entries(process.env).filter(([name]) => /^(ASAN|UBSAN|TSAN|LSAN)_OPTIONS$/.test(name)));
}
