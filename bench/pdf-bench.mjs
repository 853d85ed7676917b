// Wall time of a PDF export through the real program (/api/pdf, a 20×20
// puzzle with a solution page) beside the same Chromium printing the same
// print page straight from the command line, which is the floor the export
// cannot go under. Runs alternate, after one warm-up run of each.
// Run: VELORIN_BIN=<path to velorin> node bench/pdf-bench.mjs [runs]
import { spawnSync } from 'node:child_process';
import { rmSync } from 'node:fs';
import path from 'node:path';
import { Sandbox, api, stop } from '../tests/service/lib/program.mjs';
import { startOwn } from '../tests/service/lib/owner.mjs';
import { REAL_CHROMIUM, pdfPages, useRealBrowser } from '../tests/service/lib/browsers.mjs';
import { grid, puzzle } from '../tests/service/lib/puzzles.mjs';

const RUNS = Number(process.argv[2] || 5);
const record = puzzle({
  title: 'מדידה',
  grid: grid(20),
  words: ['אבג', 'חטיכ'],
  places: [{ r: 0, c: 0, dr: 0, dc: 1, n: 3 }, { r: 1, c: 0, dr: 0, dc: 1, n: 4 }],
  solution: true,
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const show = (values) => `median ${(median(values) / 1000).toFixed(2)} s (${values.map((v) => (v / 1000).toFixed(2)).join(', ')})`;

const sandbox = new Sandbox();
const program = await startOwn(sandbox, useRealBrowser(sandbox));
try {
  const exportOnce = async () => {
    const started = performance.now();
    const reply = await api(program, '/api/pdf', JSON.stringify(record));
    const took = performance.now() - started;
    if (reply.status !== 200) throw new Error(`export failed: ${reply.status} ${reply.text}`);
    const file = JSON.parse(reply.text).path;
    if (pdfPages(file).pages !== 2) throw new Error('the export should have two pages');
    rmSync(file);
    return took;
  };

  // The same command line as the program's, so the same launcher and profile folder.
  const target = path.join(sandbox.dir('tmp'), 'direct.pdf');
  const args = [
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    '--headless=new', '--disable-gpu', '--no-first-run', '--no-pdf-header-footer',
    `--user-data-dir=${path.join(sandbox.dir('cache'), 'Velorin', 'pdf')}`,
    '--virtual-time-budget=4000', `--print-to-pdf=${target}`,
    `http://127.0.0.1:47820/print?k=${program.token}`,
  ];
  const directOnce = () => {
    const started = performance.now();
    const run = spawnSync(REAL_CHROMIUM, args, { env: sandbox.env({ PATH: '/usr/bin:/bin' }), stdio: 'ignore' });
    const took = performance.now() - started;
    if (run.status !== 0 || pdfPages(target).pages !== 2) throw new Error('the direct print failed');
    rmSync(target);
    return took;
  };

  await exportOnce();
  directOnce();
  const exports = [];
  const direct = [];
  for (let i = 0; i < RUNS; i++) {
    exports.push(await exportOnce());
    direct.push(directOnce());
  }
  console.log(`PDF of a 20×20 puzzle with a solution page, ${RUNS} runs each`);
  console.log(`  /api/pdf through the program:   ${show(exports)}`);
  console.log(`  the same Chromium, command line: ${show(direct)}`);
  console.log(`  difference of the medians:       ${((median(exports) - median(direct)) / 1000).toFixed(2)} s`);
} finally {
  await stop(program);
}
