// Wall time of a PDF export through the real program (/api/pdf, a 20×20
// puzzle with a solution page) beside the same Chromium printing the same
// print page straight from the command line, which is the floor the export
// cannot go under. Runs alternate, after one warm-up run of each.
//
//   VELORIN_BIN=<path to velorin> node bench/pdf-bench.mjs [--runs=N] [--quick] [--json=FILE]
//
// --runs: exports of each kind (default 5). --quick: one export and no command-line print.
// --json writes the figures there.
import { spawnSync } from 'node:child_process';
import { rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { CHROMIUM, useRealBrowser } from '../tests/harness/chromium.mjs';
import { api } from '../tests/harness/http.mjs';
import { pdfArguments, pdfPages } from '../tests/harness/pdf.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';
import { grid, puzzle } from '../tests/harness/puzzles.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => args.find((a) => a.startsWith(`--${name}=`))?.split('=')[1] ?? fallback;
const QUICK = args.includes('--quick');
const RUNS = QUICK ? 1 : Number(option('runs', 5));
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
useRealBrowser(sandbox);
const program = await sandbox.start();
const figures = { runs: RUNS };
try {
  const exportOnce = async () => {
    const started = performance.now();
    const reply = await api(program, '/api/pdf', record);
    const took = performance.now() - started;
    if (reply.status !== 200) throw new Error(`export failed: ${reply.status} ${reply.text}`);
    const file = JSON.parse(reply.text).path;
    if (pdfPages(file).pages !== 2) throw new Error('the export should have two pages');
    rmSync(file);
    return took;
  };

  // The program's own command line, so the same launcher and profile folder.
  const target = path.join(sandbox.dir('tmp'), 'direct.pdf');
  const direct = pdfArguments(sandbox, target, program.token).map((a) => (a.startsWith('--print-to-pdf=') ? `--print-to-pdf=${target}` : a));
  const directOnce = () => {
    const started = performance.now();
    const run = spawnSync(CHROMIUM, direct, { env: sandbox.env({ PATH: '/usr/bin:/bin' }), stdio: 'ignore' });
    const took = performance.now() - started;
    if (run.status !== 0 || pdfPages(target).pages !== 2) throw new Error('the direct print failed');
    rmSync(target);
    return took;
  };

  if (!QUICK) {
    await exportOnce();
    directOnce();
  }
  const exports = [];
  const floor = [];
  for (let i = 0; i < RUNS; i++) {
    exports.push(await exportOnce());
    if (!QUICK) floor.push(directOnce());
  }
  figures.api = median(exports);
  console.log(`PDF of a 20×20 puzzle with a solution page, ${RUNS} run(s) each`);
  console.log(`  /api/pdf through the program:   ${show(exports)}`);
  if (!QUICK) {
    figures.direct = median(floor);
    console.log(`  the same Chromium, command line: ${show(floor)}`);
    console.log(`  ratio of the medians:            ${(figures.api / figures.direct).toFixed(2)}×`);
  }
} finally {
  await stop(program);
}
const json = option('json');
if (json) writeFileSync(json, JSON.stringify(figures));
