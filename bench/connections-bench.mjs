// How the real program holds up when clients misbehave or sit idle:
//   - accepting: 200 connections opened one after another, each sending half a
//     request and holding it; then, while they hold, fresh connections that
//     send a whole request: time from connect to the first byte of the reply;
//   - flood: 1,100 connections opened one after another, each sending one
//     whole request and then held open: how soon a new connection's request
//     is answered while they are held, and how many of them the server closed
//     (the program and nginx run under `ulimit -n 1024` throughout);
//   - idle: CPU and wake-ups of the program while 6 and 64 kept-alive
//     connections sit idle after one request each, and while the studio page
//     is open in headless Chromium (which pings every 10 s);
//   - trickle: a client that sends one header line every 0.5 s: how long after
//     its first byte the program closes the connection; and one that sends a
//     POST's headers and then its 64 KB body one byte a second: how long the
//     connection is kept.
// The accepting, flood and body rounds also run against nginx (when
// installed) on another port, with the same client in the same run, as the
// floor on this machine.
// Loopback only. Run: VELORIN_BIN=<path to velorin> node bench/connections-bench.mjs [--quick]
// --quick: one round, short idle windows and trickles, no nginx (for CI: proves the benchmark runs).
// NGINX_PORT (47821) names nginx's port.
import { spawn, spawnSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser } from '../tests/harness/chromium.mjs';
import { api } from '../tests/harness/http.mjs';
import { HOST, PORT } from '../tests/harness/port.mjs';
import { cpuMs, switches, threadCount, wakeupsSince } from '../tests/harness/proc.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';
import { sleep } from '../tests/harness/sleep.mjs';
import { answerTime, flood, trickleBody } from '../tests/harness/flood.mjs';

const quick = process.argv.includes('--quick');
const ROUNDS = quick ? 1 : 5;
const HALF_OPEN = 200;
const PROBES = quick ? 20 : 150;
const IDLE_SECONDS = quick ? 1 : 10;
const TRICKLE_LIMIT_S = quick ? 8 : 15;
const FLOOD = 1100;
// The descriptor limit that most systems give a user's processes.
const FILE_LIMIT = 1024;
const FLOOD_TRIES = quick ? 3 : 10;
const BODY_TRICKLE_LIMIT_S = quick ? 12 : 40;

const percentile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
};
const ms = (value) => value.toFixed(value < 10 ? 2 : 1);

const NGINX_PORT = Number(process.env.NGINX_PORT || 47821);

function connect(port = PORT) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1');
    socket.once('connect', () => resolve(socket));
    socket.once('error', reject);
  });
}

// Each half-open connection has sent its request line and one header.
async function holdHalfOpen(port, count) {
  const sockets = [];
  const times = [];
  const began = performance.now();
  for (let i = 0; i < count; i++) {
    const t0 = performance.now();
    const socket = await connect(port);
    times.push(performance.now() - t0);
    socket.on('error', () => {});
    socket.write(`GET / HTTP/1.1\r\nHost: ${HOST}\r\n`);
    sockets.push(socket);
  }
  return { sockets, times, total: performance.now() - began };
}

// `before` runs ahead of each round (the program needs a guarded call now
// and then, or it ends).
async function accepting(name, port, before = async () => {}) {
  const connectTimes = [];
  const replyTimes = [];
  let opening = 0;
  for (let round = 0; round < ROUNDS; round++) {
    await before();
    const held = await holdHalfOpen(port, HALF_OPEN);
    connectTimes.push(...held.times);
    opening = Math.max(opening, held.total);
    // The held requests are turned away 5 s after they began: probe before.
    const until = performance.now() + 4000;
    for (let i = 0; i < PROBES && performance.now() < until; i++) {
      const time = await answerTime(port);
      if (time !== null) replyTimes.push(time);
    }
    for (const socket of held.sockets) socket.destroy();
    await sleep(300);
  }
  console.log(`${name}: accepting, ${HALF_OPEN} half-open connections held (${ROUNDS} round${ROUNDS > 1 ? 's' : ''}):`);
  console.log(`  opening them: longest round ${ms(opening)} ms; connect p50 ${ms(percentile(connectTimes, 0.5))} ms,`
    + ` p99 ${ms(percentile(connectTimes, 0.99))} ms, max ${ms(Math.max(...connectTimes))} ms`);
  console.log(`  a new connection with a whole request, connect to first reply byte (${replyTimes.length} probes):`
    + ` p50 ${ms(percentile(replyTimes, 0.5))} ms, p99 ${ms(percentile(replyTimes, 0.99))} ms,`
    + ` max ${ms(Math.max(...replyTimes))} ms`);
}

// `before` as in accepting().
async function flooded(name, port, before = async () => {}) {
  await before();
  const began = performance.now();
  const held = await flood(FLOOD, port);
  const opening = performance.now() - began;
  const times = [];
  for (let i = 0; i < FLOOD_TRIES && times.at(-1) !== null; i++) times.push(await answerTime(port));
  const answered = times.filter((time) => time !== null);
  const closed = held.closed();
  held.release();
  const figures = answered.length
    ? `a new request answered in best ${ms(Math.min(...answered))} ms, median ${ms(percentile(answered, 0.5))} ms`
      + ` of ${answered.length} tries${times.at(-1) === null ? ', then one not within 10 s' : ''}`
    : 'a new request not answered within 10 s';
  console.log(`${name}: flood, ${FLOOD} connections held after one request each (ulimit -n ${FILE_LIMIT};`
    + ` opened in ${ms(opening)} ms): ${figures}; ${closed} of them closed by the server`);
  await sleep(1000);
}

// A POST whose 64 KB body trickles in at one byte a second after its headers.
async function trickledBody(name, port, token = '') {
  const start = Buffer.from('{"title":"טיוטה"}');
  const body = Buffer.concat([start, Buffer.alloc(65536 - start.length, 0x20)]);
  const { closedAfter, received, bytesSent } = await trickleBody({
    head: `POST /api/draft HTTP/1.1\r\nHost: ${HOST}\r\nX-Token: ${token}\r\nContent-Type: application/json`,
    body, atMost: BODY_TRICKLE_LIMIT_S * 1000, port,
  });
  const status = /^HTTP\/1\.1 (\d+)/.exec(received)?.[1] ?? 'none';
  const what = `${name}: a POST's 64 KB body trickled at one byte a second after its headers:`;
  console.log(closedAfter === null
    ? `${what} still connected after ${BODY_TRICKLE_LIMIT_S} s (${bytesSent} bytes sent; reply status ${status})`
    : `${what} closed ${(closedAfter / 1000).toFixed(2)} s after the headers (${bytesSent} bytes sent; reply status ${status})`);
}

// nginx answering every request with 404, in a throw-away folder; null
// when it is not installed.
async function startNginx() {
  const binary = ['nginx', '/usr/sbin/nginx'].find((name) => spawnSync(name, ['-v']).status === 0);
  if (!binary) return null;
  const root = mkdtempSync(path.join(os.tmpdir(), 'velorin-bench-nginx-'));
  chmodSync(root, 0o755);
  mkdirSync(path.join(root, 'temp'));
  writeFileSync(path.join(root, 'nginx.conf'), `daemon off;
worker_processes 1;
pid ${root}/nginx.pid;
error_log ${root}/error.log warn;
events { worker_connections 1024; }
http {
  access_log off;
  client_body_temp_path ${root}/temp;
  server { listen 127.0.0.1:${NGINX_PORT}; location / { return 404; } }
}
`);
  // Under the same descriptor limit as the program; exec keeps nginx's pid the child's.
  const child = spawn('/bin/sh', ['-c', `ulimit -n ${FILE_LIMIT}; exec "$0" "$@"`, binary,
    '-p', root, '-c', path.join(root, 'nginx.conf'), '-e', path.join(root, 'error.log')], { stdio: 'ignore' });
  for (let i = 0; i < 50; i++) {
    try {
      (await connect(NGINX_PORT)).destroy();
      return { child, root };
    } catch { await sleep(100); }
  }
  child.kill('SIGKILL');
  throw new Error('nginx did not start');
}

// Keeps `count` connections open after one guarded ping each.
async function keptAlive(program, count) {
  const sockets = [];
  for (let i = 0; i < count; i++) {
    const socket = await connect();
    socket.on('error', () => {});
    await new Promise((resolve) => {
      socket.once('data', resolve);
      socket.write(`POST /api/ping HTTP/1.1\r\nHost: ${HOST}\r\nX-Token: ${program.token}\r\n`
        + 'Content-Length: 2\r\n\r\n{}');
    });
    sockets.push(socket);
  }
  return sockets;
}

async function idle(program, count) {
  await api(program, '/api/ping');
  const sockets = await keptAlive(program, count);
  await sleep(200);
  const open = () => sockets.filter((s) => !s.destroyed && s.readyState === 'open').length;
  const cpu0 = cpuMs(program.pid);
  const switches0 = switches(program.pid);
  const t0 = performance.now();
  let closedAt = null;
  let early = null;  // CPU in the first 4.5 s, before a 5-second keep-alive limit
  for (let waited = 0; waited < IDLE_SECONDS * 10; waited++) {
    await sleep(100);
    if (early === null && performance.now() - t0 >= 4500) early = cpuMs(program.pid) - cpu0;
    if (closedAt === null && open() < count) closedAt = (performance.now() - t0) / 1000;
  }
  const seconds = (performance.now() - t0) / 1000;
  const cpu = cpuMs(program.pid) - cpu0;
  const woken = wakeupsSince(program.pid, switches0);
  const threads = threadCount(program.pid);
  const percent = (used, over) => `${(used / 10 / over).toFixed(2)} %`;
  console.log(`idle, ${count} kept-alive connections: CPU ${percent(cpu, seconds)} over ${seconds.toFixed(1)} s`
    + `${early === null ? '' : ` (${percent(early, 4.5)} over the first 4.5 s)`},`
    + ` ${(woken / seconds).toFixed(1)} wake-ups/s, ${threads} threads,`
    + ` ${open()} of ${count} still open${closedAt === null ? '' : ` (the first closed after ${closedAt.toFixed(1)} s)`}`);
  for (const socket of sockets) socket.destroy();
  await sleep(300);
}

// CPU (per cent and milliseconds) and wake-ups of the program over the idle
// window, as text.
async function idleFigures(program) {
  const cpu0 = cpuMs(program.pid);
  const switches0 = switches(program.pid);
  const t0 = performance.now();
  await sleep(IDLE_SECONDS * 1000);
  const seconds = (performance.now() - t0) / 1000;
  const cpu = cpuMs(program.pid) - cpu0;
  const woken = wakeupsSince(program.pid, switches0);
  return `${(cpu / 10 / seconds).toFixed(2)} % (${cpu} ms) over ${seconds.toFixed(1)} s,`
    + ` ${(woken / seconds).toFixed(1)} wake-ups/s, ${threadCount(program.pid)} threads`;
}

async function studioOpen(program) {
  await api(program, '/api/accept');
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.goto(`http://${HOST}/`, { waitUntil: 'load' });
    await sleep(1000);  // the page asks for its state and settles
    // bench/report.mjs reads this line ("idle CPU…: N %").
    console.log(`idle CPU, the studio open in headless Chromium: ${await idleFigures(program)}`);
  } finally {
    await browser.close();
  }
}

async function trickle(program) {
  await api(program, '/api/ping');
  const socket = await connect();
  const began = performance.now();
  let answer = '';
  const closed = new Promise((resolve) => socket.once('close', resolve));
  socket.on('data', (chunk) => { answer += chunk.toString('latin1'); });
  socket.on('error', () => {});
  socket.write('GET / HTTP/1.1\r\n');
  let lines = 0;
  while (!socket.destroyed && socket.readyState === 'open' && performance.now() - began < TRICKLE_LIMIT_S * 1000) {
    await Promise.race([closed, sleep(500)]);
    if (socket.readyState !== 'open') break;
    socket.write(`X-Line-${++lines}: ${'x'.repeat(8)}\r\n`);
  }
  const open = socket.readyState === 'open';
  const seconds = (performance.now() - began) / 1000;
  socket.destroy();
  const status = /^HTTP\/1\.1 (\d+)/.exec(answer)?.[1] ?? 'none';
  console.log(open
    ? `trickle, one header line every 0.5 s: still connected after ${seconds.toFixed(1)} s (${lines} lines)`
    : `trickle, one header line every 0.5 s: closed ${seconds.toFixed(2)} s after its first byte (${lines} lines; reply status ${status})`);
}

const sandbox = new Sandbox();
sandbox.prelude = `ulimit -n ${FILE_LIMIT}`;
const program = await sandbox.start();
try {
  const ping = () => api(program, '/api/ping');
  await accepting('velorin', PORT, ping);
  await flooded('velorin', PORT, ping);
  for (const count of [6, 64]) await idle(program, count);
  await studioOpen(program);
  await trickle(program);
  await ping();
  await trickledBody('velorin', PORT, program.token);
} finally {
  await stop(program);
  rmSync(sandbox.root, { recursive: true, force: true });
}
if (!quick) {
  const nginx = await startNginx();
  if (!nginx) console.log('nginx: not installed (bash scripts/setup.sh --bench)');
  else {
    try {
      await accepting('nginx', NGINX_PORT);
      await flooded('nginx', NGINX_PORT);
      await trickledBody('nginx', NGINX_PORT);
    } finally {
      // TERM: the master stops its worker before it ends.
      const ended = new Promise((resolve) => nginx.child.once('exit', resolve));
      nginx.child.kill('SIGTERM');
      if (!await Promise.race([ended.then(() => true), sleep(3000).then(() => false)])) nginx.child.kill('SIGKILL');
      rmSync(nginx.root, { recursive: true, force: true });
    }
  }
}
