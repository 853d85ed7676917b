// Wall time and size of a PDF export through the real program (/api/pdf) beside
// the same Chromium printing the same print page straight from the command line
// (what the export adds to the printing), and beside that command line printing
// as many A4 pages that hold only a title (the browser's floor: start, lay out,
// print): a 22×22 puzzle with a solution page, and the largest class set, 40
// versions of 22×22 with their solutions (80 pages), each with a 60-character
// title, a 120-character hidden message and 40 clues of 60 characters. Runs
// alternate, after one warm-up run of each. Then the time the print page of
// that set takes to be ready to print (navigation → every sheet drawn and
// painted, in headless Chromium), and the program's resident memory once it
// has printed, saved as Word and exported that set.
//
//   VELORIN_BIN=<path to velorin> node bench/pdf-bench.mjs [--runs=N] [--quick] [--json=FILE]
//
// --runs: exports of each kind (default 5). --quick: one export of each and no command-line
// prints. --json writes the figures there.
import { spawn } from 'node:child_process';
import { rmSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { CHROMIUM, launchBrowser, useRealBrowser } from '../tests/harness/chromium.mjs';
import { api, request } from '../tests/harness/http.mjs';
import { pdfArguments, pdfPages } from '../tests/harness/pdf.mjs';
import { BASE } from '../tests/harness/port.mjs';
import { rssKiB } from '../tests/harness/proc.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';
import { classSet, grid, puzzle } from '../tests/harness/puzzles.mjs';
import { servePages } from '../tests/harness/serve.mjs';
import { flag, option } from './lib/options.mjs';

const QUICK = flag('quick');
const RUNS = QUICK ? 1 : Number(option('runs', 5));
const record = puzzle({
  title: 'מדידה',
  grid: grid(22),
  words: ['אבג', 'חטיכ'],
  places: [{ r: 0, c: 0, dr: 0, dc: 1, n: 3 }, { r: 1, c: 0, dr: 0, dc: 1, n: 4 }],
  solution: true,
});
// A class set's versions share their words and clues, each with its own letters and places.
const set = classSet({
  versions: 40,
  n: 22,
  words: 40,
  title: 'חזרה למבחן בסוף השנה: חיות, צמחים, פירות וירקות של ארץ ישראל',
  message: 'בסוף השנה נצא כולנו לטיול גדול בצפון הארץ, נשחה בכנרת, נטפס על הר גבוה ונאכל ארוחה טעימה עם כל החברים והמורים שלנו ביחד!',
  clues: Array.from({ length: 40 }, (_, i) => `רמז ארוך של שישים תווים בדיוק, כדי למלא את השורה עד הסוף: ${10 + i}`),
}).map((version, v, all) => ({ ...version, words: all[0].words }));
const cases = [
  { name: 'a 22×22 puzzle with a solution page', body: JSON.stringify(record), pages: 2, key: '' },
  { name: 'the set of 40 versions of 22×22 with their solutions', body: JSON.stringify(set), pages: 80, key: 'set' },
];

// The floor: A4 pages that hold only a title, in the sheet's title face.
const titlePages = (pages) => `<!doctype html><html lang="he" dir="rtl"><head><meta charset="utf-8"><title>כותרת</title>
<style>@page { size: A4; margin: 0; } body { margin: 0; }
.page { height: 297mm; padding-top: 16mm; box-sizing: border-box; break-after: page; text-align: center;
  font: bold 13mm David, "Frank Ruhl Libre", "Times New Roman", "David CLM", serif; }
.page:last-child { break-after: auto; }</style></head>
<body>${'<div class="page">מבחן בסוף השנה</div>'.repeat(pages)}</body></html>`;
const floors = await servePages((url) => (/^\/(\d+)$/.test(url.pathname) ? titlePages(Number(url.pathname.slice(1))) : null));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const show = (values) => `median ${(median(values) / 1000).toFixed(2)} s (${values.map((v) => (v / 1000).toFixed(2)).join(', ')})`;

const sandbox = new Sandbox();
useRealBrowser(sandbox);
const program = await sandbox.start();
// The studio page pings every 10 s; without that the program would end itself 45 s after the
// last call, in the middle of the set's exports and command-line prints.
const pinging = setInterval(() => api(program, '/api/ping').catch(() => {}), 10000);
const figures = { runs: RUNS };
try {
  // The program's own command line, so the same launcher and profile folder.
  const target = path.join(sandbox.dir('tmp'), 'direct.pdf');
  const direct = pdfArguments(sandbox, target, program.token).map((a) => (a.startsWith('--print-to-pdf=') ? `--print-to-pdf=${target}` : a));

  for (const { name, body, pages, key } of cases) {
    const exportOnce = async () => {
      const started = performance.now();
      const reply = await api(program, '/api/pdf', body);
      const took = performance.now() - started;
      if (reply.status !== 200) throw new Error(`export failed: ${reply.status} ${reply.text}`);
      const file = JSON.parse(reply.text).path;
      if (pdfPages(file).pages !== pages) throw new Error(`the export should have ${pages} pages`);
      figures[key ? `${key}Bytes` : 'bytes'] = statSync(file).size;
      rmSync(file);
      return took;
    };
    // Prints what the export before it stored (or, with `url`, another page); the pings go on
    // meanwhile.
    const directOnce = async (url) => {
      const started = performance.now();
      const line = url ? [...direct.slice(0, -1), url] : direct;
      const status = await new Promise((resolve, reject) => {
        const run = spawn(CHROMIUM, line, { env: sandbox.env({ PATH: '/usr/bin:/bin' }), stdio: 'ignore' });
        run.on('error', reject);
        run.on('exit', resolve);
      });
      const took = performance.now() - started;
      if (status !== 0 || pdfPages(target).pages !== pages) throw new Error('the direct print failed');
      rmSync(target);
      return took;
    };
    const titlesOnce = () => directOnce(`${floors.base}/${pages}`);

    if (!QUICK) {
      await exportOnce();
      await directOnce();
      await titlesOnce();
    }
    const exports = [];
    const floor = [];
    const titles = [];
    for (let i = 0; i < RUNS; i++) {
      exports.push(await exportOnce());
      if (!QUICK) floor.push(await directOnce());
      if (!QUICK) titles.push(await titlesOnce());
    }
    figures[key ? `${key}Api` : 'api'] = median(exports);
    console.log(`PDF of ${name}, ${RUNS} run(s) each`);
    console.log(`  /api/pdf through the program:   ${show(exports)}, ${figures[key ? `${key}Bytes` : 'bytes']} bytes`);
    if (!QUICK) {
      figures[key ? `${key}Direct` : 'direct'] = median(floor);
      figures[key ? `${key}Titles` : 'titles'] = median(titles);
      console.log(`  the same Chromium, command line: ${show(floor)}`);
      console.log(`  ${pages} title-only pages, the same: ${show(titles)}`);
      console.log(`  ratio of the medians:            ${(median(exports) / median(floor)).toFixed(2)}× the same page,`
        + ` ${(median(exports) / median(titles)).toFixed(2)}× the title-only pages`);
    }
  }

  // The set printed, saved as Word and exported (above): what the program keeps of it.
  for (const route of ['/api/print', '/api/docx']) {
    const reply = await api(program, route, cases[1].body);
    if (reply.status !== 200) throw new Error(`${route} failed: ${reply.status} ${reply.text}`);
  }
  if ((await request({ path: `/print?k=${program.token}` })).status !== 200) throw new Error('no print page');
  figures.setRssKiB = rssKiB(program.pid);

  // The print page of that set in headless Chromium: navigation → the next frame painted after its
  // script has drawn every sheet (the script runs before DOMContentLoaded).
  const browser = await launchBrowser();
  try {
    const ready = [];
    for (let i = 0; i < (QUICK ? 1 : RUNS + 1); i++) {
      const tab = await browser.newPage();
      await tab.addInitScript(() => {
        addEventListener('DOMContentLoaded', () => requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => { window.benchReady = performance.now(); };
          channel.port2.postMessage(0);
        }));
      });
      await tab.goto(`${BASE}/print?k=${program.token}`);
      await tab.waitForFunction(() => window.benchReady !== undefined);
      if (await tab.locator('.sheet').count() !== 80) throw new Error('the print page should hold 80 sheets');
      // The first load is the warm-up.
      if (i > 0 || QUICK) ready.push(await tab.evaluate(() => window.benchReady));
      await tab.close();
    }
    figures.printReady = median(ready);
    console.log(`print page of the set, 80 sheets: navigation → ready to print, median ${median(ready).toFixed(0)} ms`
      + ` (${ready.map((v) => v.toFixed(0)).join(', ')})`);
  } finally {
    await browser.close();
  }
  console.log(`resident memory after printing, saving and exporting the set of 40: ${figures.setRssKiB} KiB ` +
    `(the set's body ${(Buffer.byteLength(cases[1].body) / 1024).toFixed(0)} KiB)`);
} finally {
  clearInterval(pinging);
  await floors.close();
  await stop(program);
}
const json = option('json');
if (json) writeFileSync(json, JSON.stringify(figures));
