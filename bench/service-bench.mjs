// Figures of the running service, beside nginx serving the same bytes:
//   start-up time to the first 200 on /, idle resident memory, and requests
//   per second and p99 latency of GET / and POST /api/ping with 1 and 16
//   connections. Loopback only; every process it starts is stopped on exit.
//
// Needs wrk and nginx (bash scripts/setup.sh --bench) and the program
// (build/velorin, or name another one in VELORIN_BIN).
//
//   node bench/service-bench.mjs            the full run
//   node bench/service-bench.mjs --quick    3 starts, 1-second loads, no nginx
//                                           (for CI: proves the benchmark runs)
//
// Each load row runs ROUNDS times, the program and nginx one after the other,
// so that both meet the same machine; the table gives the median round. The
// server's CPU time per request (all its threads, or nginx's master and
// workers) is the figure least moved by other work on the machine.
//
// Settings (environment): VELORIN_BIN, STARTS (10), DURATION (5s), ROUNDS (3),
// NGINX_PORT (47821).
import { spawn, spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { api, request } from '../tests/harness/http.mjs';
import { nginxBinary, startNginx } from '../tests/harness/nginx.mjs';
import { PORT } from '../tests/harness/port.mjs';
import { rssKiB, threadCount, treeCpuMs } from '../tests/harness/proc.mjs';
import { BIN, Sandbox, stop } from '../tests/harness/program.mjs';
import { scratchFolder } from '../tests/harness/scratch.mjs';
import { sleep } from '../tests/harness/sleep.mjs';

const quick = process.argv.includes('--quick');
const unknown = process.argv.slice(2).find((arg) => arg !== '--quick');
if (unknown) {
  console.error(`service-bench: unknown option ${unknown}`);
  process.exit(2);
}
const starts = Number(process.env.STARTS || (quick ? 3 : 10));
const duration = process.env.DURATION || (quick ? '1s' : '5s');
const rounds = Number(process.env.ROUNDS || (quick ? 1 : 3));
const nginxPort = Number(process.env.NGINX_PORT || 47821);

// Ends the run; what it started is stopped on the way out.
function die(message) {
  throw new Error(`service-bench: ${message}`);
}
// What a program says of its version, on either output ('' when it is missing).
const version = (command, args) => {
  const run = spawnSync(command, args, { encoding: 'utf8' });
  return `${run.stdout ?? ''}${run.stderr ?? ''}`;
};
if (!version('wrk', ['--version'])) die('wrk is missing: run bash scripts/setup.sh --bench');
if (!quick && !nginxBinary()) die('nginx is missing: run bash scripts/setup.sh --bench');

const work = scratchFolder('velorin-bench-');

// ---- wrk ---------------------------------------------------------------------

// A wrk time ("812.00us", "1.20ms", "2.00s", "1.00m") in milliseconds.
function wrkMs(text) {
  const value = parseFloat(text);
  if (text.endsWith('us')) return value / 1000;
  if (text.endsWith('ms')) return value;
  if (text.endsWith('m')) return value * 60000;
  if (text.endsWith('s')) return value * 1000;
  return value;
}

// One wrk run against the server `pid` on `port`; adds a row: name, r/s,
// p50 ms, p99 ms, requests, errors, server CPU microseconds per request.
const rows = [];
async function load(name, port, target, threads, connections, script, pid) {
  const cpu0 = treeCpuMs(pid);
  const run = spawn('wrk', [`-t${threads}`, `-c${connections}`, `-d${duration}`, '--latency', '-s', script,
    `http://127.0.0.1:${port}${target}`], { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  run.stdout.on('data', (chunk) => { out += chunk; });
  run.stderr.on('data', (chunk) => { out += chunk; });
  const status = await new Promise((resolve) => run.once('close', resolve));
  if (status !== 0) {
    console.error(out);
    die(`wrk failed (${name})`);
  }
  const cpu = treeCpuMs(pid) - cpu0;
  const field = (pattern) => pattern.exec(out)?.[1];
  const rps = Number(field(/^Requests\/sec:\s+([\d.]+)/m) ?? 0);
  const p50 = wrkMs(field(/^ +50%\s+(\S+)/m) ?? '0');
  const p99 = wrkMs(field(/^ +99%\s+(\S+)/m) ?? '0');
  const total = Number(field(/^\s*(\d+) requests in/m) ?? 0);
  let errors = Number(field(/Non-2xx or 3xx responses:\s+(\d+)/) ?? 0);
  const sockets = /Socket errors: connect (\d+), read (\d+), write (\d+), timeout (\d+)/.exec(out);
  if (sockets) errors += sockets.slice(1).reduce((sum, n) => sum + Number(n), 0);
  const row = [name, rps.toFixed(0), p50.toFixed(3), p99.toFixed(3), String(total), String(errors),
    (cpu * 1000 / (total || 1)).toFixed(1)];
  rows.push(row);
  console.error(`  ${row.join(' ')}`);
}

// ---- the run -----------------------------------------------------------------

const loadAverage = () => os.loadavg().map((x) => x.toFixed(2)).join(' ');
console.log(`machine: ${os.cpus().length} cores, ${os.cpus()[0]?.model.trim()},`
  + ` ${(os.totalmem() / 2 ** 30).toFixed(1)} GiB, load average ${loadAverage()}`);
console.log(`program: ${BIN}; wrk ${version('wrk', ['--version']).split(/\s+/)[1]}`
  + `${quick ? '' : `; ${version(nginxBinary(), ['-v']).trim()}`}`);

// Start-up: the median of several starts, each stopped by its pid.
const sandbox = new Sandbox();
const samples = [];
for (let i = 0; i < starts; i++) {
  const program = await sandbox.start({}, { poll: 1 });
  samples.push(program.firstAnswer);
  await stop(program);
}
samples.sort((a, b) => a - b);
const n = samples.length;
const median = n % 2 ? samples[(n - 1) / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
console.log(`start-up to first 200 on / over ${n} starts: median ${median.toFixed(1)} ms`
  + ` (min ${samples[0].toFixed(1)}, max ${samples[n - 1].toFixed(1)})`);

// The instance under load, and nginx on another loopback port serving the
// same page bytes.
const program = await sandbox.start();
let nginx = null;
let rssStart;
let rssAfter;
let threadsAfter;
let pageBytes;
try {
  await sleep(1000);  // let the window opener run
  rssStart = rssKiB(program.pid);
  const page = await request({ path: '/' });
  if (page.status !== 200) die(`GET / answered ${page.status}`);
  pageBytes = page.body.length;
  const ping = async () => {
    const reply = await api(program, '/api/ping');
    if (reply.status !== 200 || reply.text.trim() !== 'true') die(`POST /api/ping failed (status ${reply.status})`);
    return reply;
  };
  const pingType = (await ping()).header('Content-Type');

  const scripts = { get: path.join(work, 'get.lua'), ping: path.join(work, 'ping.lua') };
  writeFileSync(scripts.get, 'wrk.method = "GET"\n');
  writeFileSync(scripts.ping, `wrk.method = "POST"\nwrk.body = ""\nwrk.headers["X-Token"] = "${program.token}"\n`);

  if (!quick) {
    nginx = await startNginx({
      port: nginxPort,
      server: (root) => `    root ${root}/html;
    location = / {
      default_type "${page.header('Content-Type')}";
      add_header Cache-Control no-store;
      add_header X-Frame-Options DENY;
      try_files /index.html =500;
    }
    location = /api/ping {
      default_type "${pingType}";
      return 200 "true\\n";
    }`,
      files: { 'html/index.html': page.body },
    });
    const served = await request({ port: nginxPort, path: '/' });
    if (served.status !== 200 || !served.body.equals(page.body)) die('nginx does not serve the same page');
  }

  // Row by row, round by round: the program, then nginx. The program ends after
  // 45 s without a guarded call: ping before each of its runs.
  for (const [what, target, threads, connections] of
    [['get', '/', 1, 1], ['get', '/', 2, 16], ['ping', '/api/ping', 1, 1], ['ping', '/api/ping', 2, 16]]) {
    for (let round = 1; round <= rounds; round++) {
      await ping();
      await load(`velorin-${what}-c${connections}-${round}`, PORT, target, threads, connections, scripts[what], program.pid);
      if (nginx) {
        await load(`nginx-${what}-c${connections}-${round}`, nginxPort, target, threads, connections, scripts[what], nginx.pid);
      }
    }
  }
  await ping();
  await sleep(1000);
  rssAfter = rssKiB(program.pid);
  threadsAfter = threadCount(program.pid);
} finally {
  await stop(program);
  await nginx?.stop();
}

// ---- the table -----------------------------------------------------------------

// The median over the rounds of one field of `name`'s rows (1 r/s, 2 p50,
// 3 p99, 4 requests, 5 errors, 6 CPU us per request), as printed; the lower
// one of an even count.
function medianOf(name, field) {
  const values = rows.filter((row) => row[0].startsWith(`${name}-`)).map((row) => row[field])
    .sort((a, b) => Number(a) - Number(b));
  return values.length ? values[Math.floor((values.length + 1) / 2) - 1] : '-';
}
function errorsOf(name) {
  const mine = rows.filter((row) => row[0].startsWith(`${name}-`));
  return mine.length ? String(mine.reduce((sum, row) => sum + Number(row[5]), 0)) : '-';
}
const ratio = (a, b) => (b !== '-' ? (Number(a) / Number(b)).toFixed(2) : '-');
const line = (cells, widths) => cells.map((cell, i) => (widths[i] < 0 ? String(cell).padEnd(-widths[i]) : String(cell).padStart(widths[i])));
const WIDTHS = [-16, -12, 9, 8, 8, 6, 7, 9, 8, 8, 6, 7, 6, 6];
const format = (cells) => {
  const out = line(cells, WIDTHS);
  return `${out[0]} ${out[1]} | ${out.slice(2, 7).join(' ')} | ${out.slice(7, 12).join(' ')} | ${out.slice(12).join(' ')}`;
};

console.log();
console.log(`resident memory (VmRSS): ${rssStart} KiB after start, ${rssAfter} KiB after the load`
  + ` (${4 * rounds} wrk runs of ${duration}; ${threadsAfter} threads)`);
console.log(`page: ${pageBytes} bytes; wrk ${duration} per run, ${rounds} round(s) per row, medians;`
  + ` load average now ${loadAverage()}`);
console.log();
// bench/report.mjs reads the rows by their first two columns.
console.log(format(['request', 'connections', 'velorin/s', 'p50 ms', 'p99 ms', 'errors', 'cpu us',
  'nginx/s', 'p50 ms', 'p99 ms', 'errors', 'cpu us', 'r/s x', 'cpu x']));
for (const what of ['get', 'ping']) {
  for (const c of [1, 16]) {
    const v = `velorin-${what}-c${c}`;
    const g = `nginx-${what}-c${c}`;
    const [vr, gr, vc, gc] = [medianOf(v, 1), medianOf(g, 1), medianOf(v, 6), medianOf(g, 6)];
    console.log(format([what === 'get' ? 'GET /' : 'POST /api/ping', `${c} (${c === 1 ? '-t1' : '-t2'})`,
      vr, medianOf(v, 2), medianOf(v, 3), errorsOf(v), vc,
      gr, medianOf(g, 2), medianOf(g, 3), errorsOf(g), gc,
      ratio(vr, gr), ratio(vc, gc)]));
  }
}
console.log("(r/s x: the program's requests per second over nginx's; cpu x: its CPU time per request over nginx's)");
