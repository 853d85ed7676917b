// The real program under a long mixed load: 16 kept-alive connections going
// round GET /, ping, state, draft and a DOCX save for 60 s after a 5-second
// warm-up. Prints requests per kind, errors, resident memory (idle, after
// the warm-up, after the soak, once idle again) and the thread count.
// Loopback only. Run: VELORIN_BIN=<path to velorin> node bench/soak.mjs [--quick] [seconds]
// --quick: 3 s after a 1-second warm-up (for CI: proves the benchmark runs).
import { api } from '../tests/harness/http.mjs';
import { soak } from '../tests/harness/load.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';

const quick = process.argv.includes('--quick');
const given = Number(process.argv.find((arg) => /^\d+$/.test(arg)));
const seconds = given || (quick ? 3 : 60);
const warmup = quick ? 1 : 5;

const sandbox = new Sandbox();
const program = await sandbox.start();
try {
  await api(program, '/api/accept');
  const run = await soak(program, { folder: sandbox.puzzlesFolder, seconds, warmup, connections: 16 });
  const mb = (kib) => (kib / 1024).toFixed(1);
  console.log(`soak, 16 kept-alive connections, ${seconds} s after a ${warmup}-second warm-up:`);
  console.log(`  requests ${run.requests} (${Object.entries(run.counts).map(([k, v]) => `${k} ${v}`).join(', ')}),`
    + ` ${(run.requests / (seconds + warmup)).toFixed(0)} per second; errors ${run.errors}`
    + `${run.failures.length ? ` (${run.failures.join('; ')})` : ''}`);
  console.log(`  resident memory: idle ${mb(run.rss.idle)} MB, after the warm-up ${mb(run.rss.warm)} MB,`
    + ` after the soak ${mb(run.rss.loaded)} MB (${(100 * (run.rss.loaded / run.rss.warm - 1)).toFixed(1)} %),`
    + ` idle again ${mb(run.rss.settled)} MB`);
  console.log(`  threads: idle ${run.threads.idle}, under load ${run.threads.loaded}, idle again ${run.threads.settled}`);
  if (run.errors) process.exitCode = 1;
} finally {
  await stop(program);
}
