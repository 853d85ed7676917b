// A hostile neighbour: requests that another program on the same machine
// may send. Each row sends its request and checks the reply, that the
// program still runs, its peak memory and the files afterwards.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, lstatSync, mkdirSync, readdirSync, readFileSync, statSync, symlinkSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { api, request } from '../harness/http.mjs';
import { printKey } from '../harness/pdf.mjs';
import { HOST, PORT } from '../harness/port.mjs';
import { peakKiB } from '../harness/proc.mjs';
import { Sandbox, stop, WINDOWS } from '../harness/program.mjs';
import { classSet, puzzle } from '../harness/puzzles.mjs';
import { sleep } from '../harness/sleep.mjs';

const INVALID = 'התפזורת לא תקינה\n';
const PDF_ERROR = 'לא הצלחנו ליצור PDF. אפשר להשתמש בכפתור ההדפסה ולבחור "שמירה כ-PDF".\n';
const BUSY = 'יש כבר כמה קובצי PDF בהכנה. כדאי לחכות שיסתיימו ולנסות שוב.\n';
const ROUTES = ['/api/print', '/api/docx', '/api/pdf', '/api/html'];
const MiB = 1024 * 1024;

const json = (value) => JSON.stringify(value);
const nested = (depth, inner = '1') => '['.repeat(depth) + inner + ']'.repeat(depth);

// Sends raw bytes on a fresh connection; resolves with what came back and
// whether the program closed the connection within `seconds`.
function raw(bytes, seconds = 3) {
  return new Promise((resolve) => {
    const socket = net.connect(PORT, '127.0.0.1');
    let received = '';
    const done = (closed) => { socket.destroy(); resolve({ received, closed }); };
    const timer = setTimeout(() => done(false), seconds * 1000);
    socket.on('data', (chunk) => { received += chunk.toString('latin1'); });
    socket.on('error', () => {});
    socket.on('end', () => { clearTimeout(timer); done(true); });
    socket.write(bytes);
  });
}

// A POST that its client abandons after `ms`.
function abandoned(program, route, body, ms) {
  const socket = net.connect(PORT, '127.0.0.1');
  socket.on('error', () => {});
  const payload = Buffer.from(body);
  socket.write(`POST ${route} HTTP/1.1\r\nHost: ${HOST}\r\nX-Token: ${program.token}\r\nContent-Length: ${payload.length}\r\n\r\n`);
  socket.write(payload);
  return sleep(ms).then(() => socket.destroy());
}

// A fake browser that fetches the page it is to print, after `delay`
// seconds, and writes that page as its "PDF": the file then shows which
// record the export printed.
function printingBrowser(delay = 0) {
  return `for a in "$@"; do case "$a" in --print-to-pdf=*) out="\${a#--print-to-pdf=}";; esac; last="$a"; done
/bin/sleep ${delay}
exec "${process.execPath}" -e 'fetch(process.argv[1]).then((r) => r.text()).then((t) => require("fs").writeFileSync(process.argv[2], t.padEnd(2000)))' "$last" "$out"`;
}

describe('a hostile neighbour', () => {
  const sandbox = new Sandbox();
  let program;
  const peaks = [];
  before(async () => { program = await sandbox.start(); });
  after(async () => {
    await stop(program);
    if (peaks.length) console.log(peaks.map(([row, kib]) => `${row}: peak ${(kib / 1024).toFixed(1)} MiB`).join('\n'));
  });

  const files = () => (existsSync(sandbox.puzzlesFolder) ? readdirSync(sandbox.puzzlesFolder).sort() : []);
  // After every row: the program still runs, and its peak memory so far.
  async function alive(row) {
    assert.equal(program.child.exitCode, null, `${row}: the program still runs`);
    assert.equal(program.child.signalCode, null, `${row}: the program still runs`);
    assert.equal((await api(program, '/api/ping')).status, 200, `${row}: it still answers`);
    if (!WINDOWS) peaks.push([row, peakKiB(program.pid)]);
  }

  // Fakes that are shell scripts run on Linux only; the Windows fakes write,
  // end and hang, but do not fetch pages or wait a given time.
  const SHELL = WINDOWS && 'needs a fake browser in shell';
  // Wine 8's DeleteFileW removes the target of a host's symbolic link and
  // leaves the link (Windows' removes the link itself).
  const HOST_LINK = WINDOWS && 'under Wine, deleting a host link deletes its target';
  // [row, what is sent and what must come of it, why it is skipped here]
  const rows = [
    ['1: thousands of ranges on the pages', async () => {
      const ranges = { Range: 'bytes=' + Array(2700).fill('0-').join(',') };
      const whole = await request({ path: '/' });
      const replies = await Promise.all([1, 2, 3, 4].map(() => request({ path: '/', headers: ranges })));
      for (const reply of replies) {
        assert.equal(reply.status, 200);
        assert.equal(reply.body.length, whole.body.length, 'the whole page, once');
      }
      const print = await request({ path: `/print?k=${program.token}`, headers: ranges });
      assert.ok(print.status === 404 || print.body.length < 2 * MiB);
      if (!WINDOWS) assert.ok(peakKiB(program.pid) < 200 * 1024, `peak ${peakKiB(program.pid)} KiB`);
    }],
    ['2: brackets past the nesting limit, to every route that reads a record', async () => {
      for (const route of ROUTES) {
        for (const body of ['['.repeat(150_000), '['.repeat(MiB), '{"a":'.repeat(200_000)]) {
          const reply = await api(program, route, body);
          assert.equal(reply.status, 400, route);
          assert.equal(reply.text, INVALID, route);
        }
      }
      for (const route of ['/api/draft', '/api/open', '/api/state', '/api/accept']) {
        assert.ok([200, 400].includes((await api(program, route, '['.repeat(MiB))).status), route);
      }
    }],
    ['2, 3: a draft at the nesting limit is kept, one level more is not', async () => {
      const deepest = nested(64);
      assert.equal((await api(program, '/api/draft', deepest)).status, 200);
      assert.match((await api(program, '/api/state')).text, new RegExp(`"draft":${deepest.replace(/[[\]]/g, '\\$&')}`));
      const before = readFileSync(sandbox.settingsFile);
      for (const body of [nested(65), nested(8191, ''), '['.repeat(16384)]) {
        const reply = await api(program, '/api/draft', body);
        assert.equal(reply.status, 400);
        assert.doesNotMatch(reply.text, /true/);
      }
      assert.deepEqual(readFileSync(sandbox.settingsFile), before, 'the settings file as it was');
      assert.ok(before.length < 64 * 1024);
    }],
    ['4: an export prints its own record, whatever is posted while it prints', async () => {
      sandbox.fake('browser', printingBrowser(0.5));
      sandbox.forgetCalls();
      const pdf = api(program, '/api/pdf', json(puzzle({ title: 'AAAA' })));
      await sleep(100);
      for (const route of ROUTES.filter((r) => r !== '/api/pdf')) {
        assert.equal((await api(program, route, json(puzzle({ title: 'BBBB' })))).status, 200, route);
      }
      const reply = await pdf;
      assert.equal(reply.status, 200, reply.text);
      const printed = readFileSync(JSON.parse(reply.text).path, 'utf8');
      assert.match(printed, /"title":"AAAA"/);
      assert.doesNotMatch(printed, /BBBB/);
      const [args] = sandbox.calls('browser');
      assert.notEqual(printKey(args), undefined, 'the print address keeps its form');
      assert.ok(!args.join(' ').includes(program.token), 'the token is on no command line');
      const old = await request({ path: `/print?k=${printKey(args)}` });
      assert.equal(old.status, 403, 'an export\'s key admits nothing once it has ended');
    }, SHELL],
    ['6: a link planted at the temporary name is not written through', async () => {
      sandbox.fake('browser', { write: 1500 });
      const victim = path.join(path.dirname(sandbox.puzzlesFolder), 'victim.txt');
      mkdirSync(sandbox.puzzlesFolder, { recursive: true });
      writeFileSync(victim, 'the user\'s own file', { mode: 0o600 });
      const title = 'קישור';
      symlinkSync(victim, path.join(sandbox.puzzlesFolder, `${title}.pdf.part`));
      const reply = await api(program, '/api/pdf', json(puzzle({ title })));
      assert.equal(reply.status, 200, reply.text);
      assert.equal(readFileSync(victim, 'utf8'), 'the user\'s own file');
      if (!WINDOWS) assert.equal(statSync(victim).mode & 0o777, 0o600);
      assert.ok(lstatSync(path.join(sandbox.puzzlesFolder, `${title}.pdf`)).isFile());
      assert.equal(statSync(path.join(sandbox.puzzlesFolder, `${title}.pdf`)).size, 1500);
    }, HOST_LINK],
    ['6: a link the browser leaves in place of its PDF is not renamed into place', async () => {
      const victim = path.join(path.dirname(sandbox.puzzlesFolder), 'victim.txt');
      sandbox.fake('browser', `for a in "$@"; do case "$a" in --print-to-pdf=*) out="\${a#--print-to-pdf=}";; esac; done
/bin/ln -s "${victim}" "$out"`);
      const linked = await api(program, '/api/pdf', json(puzzle({ title: 'קישור אחר' })));
      assert.equal(linked.status, 400);
      assert.deepEqual(files().filter((name) => name.startsWith('קישור אחר')), []);
      assert.equal(readFileSync(victim, 'utf8'), 'the user\'s own file');
    }, SHELL],
    ['7: a few exports wait, one more is turned away at once; one whose client left is not started', async () => {
      sandbox.fake('browser', `for a in "$@"; do case "$a" in --print-to-pdf=*) out="\${a#--print-to-pdf=}";; esac; done
/bin/sleep 2
/usr/bin/head -c 1200 /dev/zero > "$out"`);
      sandbox.forgetCalls();
      let firstDone = false;
      const first = api(program, '/api/pdf', json(puzzle({ title: 'תור 0' })));
      first.then(() => { firstDone = true; });
      await sleep(200);
      const waiting = [1, 2, 3, 4].map((i) => api(program, '/api/pdf', json(puzzle({ title: `תור ${i}` }))));
      await sleep(200);
      const refused = await api(program, '/api/pdf', json(puzzle({ title: 'תור 5' })));
      assert.equal(refused.status, 400);
      assert.equal(refused.text, BUSY);
      assert.equal(firstDone, false, 'at once, while the first export still runs');
      for (const reply of await Promise.all([first, ...waiting])) assert.equal(reply.status, 200, reply.text);
      assert.equal(sandbox.calls('browser').length, 5);

      sandbox.forgetCalls();
      const running = api(program, '/api/pdf', json(puzzle({ title: 'רץ' })));
      await sleep(200);
      await Promise.all([1, 2, 3].map((i) => abandoned(program, '/api/pdf', json(puzzle({ title: `נטוש ${i}` })), 50)));
      assert.equal((await running).status, 200);
      await sleep(500);
      assert.equal(sandbox.calls('browser').length, 1, 'only the export whose client waits');
      assert.deepEqual(files().filter((name) => name.startsWith('נטוש')), []);
    }, SHELL],
    ['8: a multipart body', async () => {
      const body = '--b\r\nContent-Disposition: form-data; name="a"\r\n\r\nx\r\n--b--\r\n';
      const headers = { 'Content-Type': 'multipart/form-data; boundary=b' };
      for (const route of ['/', '/print', '/api/draft', ...ROUTES]) {
        for (const token of [undefined, program.token]) {
          const reply = await request({ method: 'POST', path: route, body, headers: { ...headers, ...(token ? { 'X-Token': token } : {}) } });
          assert.notEqual(reply.status, 500, route);
          assert.equal(reply.headerList.some(([name]) => /exception/i.test(name)), false, route);
          if (token && ROUTES.includes(route)) assert.equal(reply.text, INVALID, route);
        }
      }
    }],
    ['9, 10: names within the file system\'s limit, without invisible characters', async () => {
      sandbox.fake('browser', { write: 1200 });
      const emoji = '🧑🏽‍🚀'.repeat(12) + '👍🏿'.repeat(6);
      const titles = ['🍎'.repeat(60), emoji, 'evil\u202Elmth.exe', 'a\u200Bb\u200Fc\u2066d\u2069e\x7Ff\u0085g', 'ש'.repeat(59) + 'ב\u05BC'];
      for (const title of titles) {
        for (const kind of ['docx', 'pdf', 'html']) {
          const reply = await api(program, `/api/${kind}`, json(kind === 'docx' ? puzzle({ title }) : classSet({ versions: 40, n: 8, words: 2, title })));
          assert.equal(reply.status, 200, `${kind} ${json(title)}: ${reply.text}`);
          const { name, path: saved } = JSON.parse(reply.text);
          assert.ok(existsSync(path.join(sandbox.puzzlesFolder, name)), 'the name in the reply is the name on disk');
          assert.equal(saved.split(/[\\/]/).at(-1), name);
          assert.ok(Buffer.byteLength(name) <= 255 - 5, `${Buffer.byteLength(name)} bytes`);
          assert.doesNotMatch(name, /[\u0000-\u001f\u007f-\u009f\u200b-\u200f\u202a-\u202e\u2066-\u2069]/u);
        }
      }
    }],
    ['12: an error reply closes the connection', async () => {
      for (const bytes of ['GARBAGE\r\n\r\n', 'PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n', `GET /${'a'.repeat(100_000)} HTTP/1.1\r\nHost: ${HOST}\r\n\r\n`,
        `GET /nothing HTTP/1.1\r\nHost: ${HOST}\r\n\r\n`, `GET / HTTP/1.1\r\nHost: ${HOST}\r\nX-Long: ${'b'.repeat(100_000)}\r\n\r\n`]) {
        const { received, closed } = await raw(bytes);
        assert.match(received, /^HTTP\/1\.1 4\d\d /, json(bytes.slice(0, 30)));
        assert.ok(closed, `closed after ${json(bytes.slice(0, 30))}`);
      }
    }],
  ];

  for (const [row, send, skip] of rows) {
    test(row, { timeout: 60_000, skip }, async () => {
      await send();
      await alive(row);
    });
  }

  test('5: another user\'s program is refused before anything is read or written', { skip: (WINDOWS || process.getuid?.() !== 0) && 'needs a second user: root starts one' }, async () => {
    assert.equal((await api(program, '/api/draft', json({ title: 'שלי' }))).status, 200);
    const before = readFileSync(sandbox.settingsFile);
    const client = `const net = require('net');
const [route, token] = process.argv.slice(1);
const s = net.connect(${PORT}, '127.0.0.1');
let got = '';
s.on('data', (c) => { got += c; });
s.on('end', () => { process.stdout.write(got.split('\\r\\n')[0] + '|' + got.slice(got.indexOf('\\r\\n\\r\\n') + 4)); });
const body = '{"title":"של אחר"}';
s.write('POST ' + route + ' HTTP/1.1\\r\\nHost: ${HOST}\\r\\nX-Token: ' + token + '\\r\\nContent-Length: ' + Buffer.byteLength(body) + '\\r\\nConnection: close\\r\\n\\r\\n' + body);`;
    const asNobody = (route, token = program.token) => spawnSync('setpriv', ['--reuid=65534', '--regid=65534', '--clear-groups', process.execPath, '-e', client, route, token], { encoding: 'utf8', timeout: 10_000 }).stdout;
    for (const route of ['/', '/print', '/api/state', '/api/draft', '/api/accept', '/api/open']) {
      assert.equal(asNobody(route), 'HTTP/1.1 403 Forbidden|forbidden\n', route);
    }
    assert.deepEqual(readFileSync(sandbox.settingsFile), before, 'the draft as it was');
    assert.equal((await api(program, '/api/draft', json({ title: 'שלי' }))).status, 200, 'the user still gets in');
    await alive('5');
  });

  test('11: a running export holds the idle watchdog off; its file is saved whole', { timeout: 120_000, skip: SHELL }, async () => {
    sandbox.fake('browser', `for a in "$@"; do case "$a" in --print-to-pdf=*) out="\${a#--print-to-pdf=}";; esac; done
/bin/sleep 52
/usr/bin/head -c 1200 /dev/zero > "$out"`);
    const title = 'ארוך';
    const reply = await api(program, '/api/pdf', json(puzzle({ title })));
    assert.equal(reply.status, 200, reply.text);
    assert.deepEqual(files().filter((name) => name.startsWith(title)), [`${title}.pdf`]);
    assert.equal(statSync(path.join(sandbox.puzzlesFolder, `${title}.pdf`)).size, 1200);
  });
});
