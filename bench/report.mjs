// Prints the one table of bench/run.sh, in Markdown, from the figures its benchmarks left in a
// folder: studio.json, engine.json, pdf.json, solve.json (the page benchmarks' --json), docx.json (Google
// Benchmark's JSON), solvefile.json (the same of solve_file_bench) and service.txt (what the service benchmarks printed).
//
//   node bench/report.mjs FOLDER [--quick]
//
// A figure that one of our own benchmarks should have written and did not is an error: the
// benchmark has rotted. The service benchmark's text is read line by line; a line it no longer
// prints shows as "?" with a warning, so that its format can change without breaking the run.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [folder, ...flags] = process.argv.slice(2);
const quick = flags.includes('--quick');
const read = (name) => fs.readFileSync(path.join(folder, name), 'utf8');
const json = (name) => JSON.parse(read(name));

function need(value, what) {
  if (value === undefined || value === null || Number.isNaN(value)) throw new Error(`report: no figure for ${what}`);
  return value;
}
const ms = (v, digits = 1) => `${v.toFixed(digits)} ms`;
const ratio = (a, b) => (a && b ? `${(a / b).toFixed(2)}×` : '—');

// ---- the page: studio-bench, engine-bench, pdf-bench --------------------------------------

const studio = json('studio.json');
const words8 = need(studio.words8, 'the 8-word build');
const words30 = need(studio.words30, 'the 30-word build');
const studioSet30 = need(studio.set30, 'the 30-version set built in the studio');
const studioSet40 = need(studio.set40, 'the 40-version set built in the studio');
const switched = need(studio.switch, 'the switch to the next version');
const rebuilt = need(studio.rebuild, 'the rebuild of 30 words');
const floors = need(studio.floors, 'the studio page\'s floors');
const engine = json('engine.json');
const chromiumCase = (key) => need(engine.chromium?.find((c) => c.key === key), `engine case ${key} in Chromium`);
const nodeCase = (key) => need(engine.node?.find((c) => c.key === key), `engine case ${key} in Node`);
const auto40 = chromiumCase('auto40');
const fixed12 = chromiumCase('fixed12');
const [set30, set40, message, share] = ['set30', 'set40', 'message', 'share15'].map(chromiumCase);
const percent = (x, digits = 0) => `${(x * 100).toFixed(digits)} %`;
const pdf = json('pdf.json');
need(pdf.api, 'the PDF export');
const solve = json('solve.json');
need(solve.move?.drag, 'the drag on the solving page');
need(solve.open?.single20, 'the solving page opened');
need(solve.export_set40?.html, 'the solving page of a set saved');

// Google Benchmark's figures of a case, in ms: the median of the repetitions when there are
// some, else the one run.
function docxCase(prefix, what, file = 'docx.json') {
  const runs = json(file).benchmarks.filter((b) => b.name.startsWith(prefix));
  const run = need(runs.find((b) => b.aggregate_name === 'median') ?? runs[0], what);
  const scale = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[run.time_unit];
  return { cpu: run.cpu_time * scale, real: run.real_time * scale, bytes: run.bytes };
}
const docx60 = docxCase('BM_buildDocx/25/60', 'buildDocx 25×25 with 60 words');
// The class sets of 40 versions: plain, and at their fullest.
const docxSet = docxCase('BM_buildDocxSet/40/22/40', 'buildDocx of the set of 40');
const docxFullest = docxCase('BM_buildDocxFullestSet', 'buildDocx of the fullest set of 40');
// Two and four to a page, beside the same sets one to a page.
const [docxOne16, docxHalves, docxOne12, docxQuarters] = ['16/1', '16/2', '12/1', '12/4'].map((args) =>
  docxCase('BM_buildDocxPerPage/' + args, 'buildDocx of 40 versions, ' + args));
need(pdf.setApi, 'the PDF export of the set of 40');
need(pdf.setRssKiB, 'the memory after the set of 40');
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
// The solving page of the same sets, made in the program, beside the JSON of those sets.
const [solveSet, solveFullest, wireSet, wireFullest] = ['BM_solveFileSet', 'BM_solveFileFullestSet', 'BM_wireJsonSet',
  'BM_wireJsonFullestSet'].map((name) => docxCase(name, name, 'solvefile.json'));

// ---- the service: bench/service-bench.mjs's text, and connections-bench.mjs's idle line ---

const service = fs.existsSync(path.join(folder, 'service.txt')) ? read('service.txt') : '';
function serviceLine(pattern, what) {
  const match = pattern.exec(service);
  if (!match) console.error(`report: service-bench printed no ${what}; its row shows "?"`);
  return match;
}
const startup = serviceLine(/start-up to first 200 on \/ over \d+ starts: median ([\d.]+) ms/, 'start-up figure');
const memory = serviceLine(/resident memory \(VmRSS\): (\d+) KiB after start, (\d+) KiB after the load/, 'memory figures');
// A row of its table: request, connections, then velorin's and nginx's req/s, p50, p99 and errors.
function load(request, connections) {
  const label = request.replace(/[/]/g, '\\/');
  const row = serviceLine(new RegExp(`^${label}\\s+${connections} \\(-t\\d\\)\\s*\\|\\s*(\\d+)[^|]*\\|\\s*(\\d*)`, 'm'),
    `${request} row for ${connections} connection(s)`);
  return row ? { velorin: Number(row[1]), nginx: row[2] ? Number(row[2]) : null } : null;
}
const idle = serviceLine(/idle CPU[^:]*: ([\d.]+) ?%/, 'idle CPU figure');
const mb = (kib) => `${(kib / 1024).toFixed(1)} MB`;
const perSecond = (pair) => (pair ? pair.velorin.toLocaleString('en-US') : '?');
const peerPerSecond = (pair) => (pair?.nginx ? `${pair.nginx.toLocaleString('en-US')} (${ratio(pair.velorin, pair.nginx)})` : '—');
const [get1, get16, ping1, ping16] = [load('GET /', 1), load('GET /', 16), load('POST /api/ping', 1), load('POST /api/ping', 16)];

// ---- the table -----------------------------------------------------------------------------

const rows = [
  ['click on the build button in a fresh window → preview on screen (next frame), 8 / 30 words (headless Chromium)',
    `${ms(words8.painted.median)} / ${ms(words30.painted.median)} median; laid out ${ms(words8.drawn.median)} / ${ms(words30.drawn.median)}`,
    `a bare 15×15 board of SVG rows, fresh window: ${ms(floors.fresh.median)}; 30 words ${ratio(words30.painted.median, floors.fresh.median)}`, '30 words ≤ 1.5× the floor'],
  ['click on the build button → every version built and the first on screen: 30 versions × 15 words of 5–7 letters, medium / 40 versions × 40 words of 8 letters, hard',
    `${ms(studioSet30.painted.median)} / ${ms(studioSet40.painted.median)} median; laid out ${ms(studioSet30.drawn.median)} / ${ms(studioSet40.drawn.median)}`,
    `the fresh floor above; 30 versions ${ratio(studioSet30.painted.median, floors.fresh.median)}`, '30 versions ≤ 2× the floor'],
  ['click on the next-version button of a set / on the build button again (30 words) → on screen (next frame)',
    `${ms(switched.median)} / ${ms(rebuilt.median)} median (p95 ${ms(switched.p95)} / ${ms(rebuilt.p95)})`,
    `the bare board drawn again, warm: ${ms(floors.warm.median)}; ${ratio(switched.median, floors.warm.median)} / ${ratio(rebuilt.median, floors.warm.median)}`, '≤ 1.5× the floor'],
  ['navigation → studio page loaded (DOMContentLoaded)',
    `${ms(need(studio.loaded, 'page loading').median)} median (page ${(studio.page.bytes / 1024).toFixed(0)} KB, images ${(studio.page.imageBytes / 1024).toFixed(0)} KB, word banks ${(need(studio.page.bankBytes, 'the word banks\' size') / 1024).toFixed(1)} KB)`,
    `a trivial page: ${ms(floors.trivial.median)}; ${ratio(studio.loaded.median, floors.trivial.median)}`, '≤ 1.5× the trivial page; word banks ≤ 20 KB'],
  ['40 words × 8 letters, hard, automatic size, build in Chromium',
    `p95 ${ms(auto40.p95)} (median ${ms(auto40.median)})`, `Node p95 ${ms(nodeCase('auto40').p95)}`, 'p95 ≤ 10 ms'],
  ['the same 40 words on a fixed 12×12 (the word-drop path), in Chromium',
    `median ${ms(fixed12.median)} (p95 ${ms(fixed12.p95)})`, `Node median ${ms(nodeCase('fixed12').median)}`, '≤ 10 ms median'],
  ['a class set of 30 versions, 15 words × 5–7 letters, medium: all versions built, in Chromium',
    `median ${ms(set30.median)} (p95 ${ms(set30.p95)})`, `Node median ${ms(nodeCase('set30').median)}`, '—'],
  ['a class set of 40 versions, 40 words × 8 letters, hard: all versions built, in Chromium',
    `median ${ms(set40.median)} (p95 ${ms(set40.p95)})`, `Node median ${ms(nodeCase('set40').median)}`, '—'],
  [`hidden message of 15–45 letters, 10–20 words, any level: a board in Chromium (${message.builds} lengths that fit)`,
    `p95 ${ms(message.p95)} (median ${ms(message.median)}); built ${percent(message.built, 1)}, every word once ${percent(message.once, 1)}`,
    `Node p95 ${ms(nodeCase('message').p95)}`, 'p95 ≤ 30 ms; ≥ 99 % built'],
  ['message lengths from 10 to 120 letters that fit a typical 15-word list (easy / medium / hard)',
    `${percent(share.easy)} / ${percent(share.medium)} / ${percent(share.hard)}`, '—', '—'],
  ['start → first 200 on `/`', startup ? `${startup[1]} ms median` : '?', '—', '≤ 10 ms'],
  ['CPU while the studio is open and idle (kept-alive connections)', idle ? `${idle[1]} %` : '?', '—', '0.0 % over 10 s'],
  ['`GET /` requests/s, 1 / 16 connections', `${perSecond(get1)} / ${perSecond(get16)}`,
    `nginx ${peerPerSecond(get1)} / ${peerPerSecond(get16)}`, '≥ 1.0× / ≥ 1.0× nginx'],
  ['`POST /api/ping` requests/s, 1 / 16 connections', `${perSecond(ping1)} / ${perSecond(ping16)}`,
    `nginx ${peerPerSecond(ping1)} / ${peerPerSecond(ping16)}`, '≥ 0.7× / ≥ 0.6× nginx'],
  ['resident memory idle / after a 10-second load', memory ? `${mb(Number(memory[1]))} / ${mb(Number(memory[2]))}` : '?', '—', '≤ 10 / ≤ 12 MB'],
  ['`buildDocx` 25×25 with 60 words', `${ms(docx60.cpu, 2)} (CPU time)`,
    `wall ${ms(docx60.real, 2)}`, '≤ 2 ms'],
  ['`/api/pdf` of a 22×22 puzzle with its solution (2 pages)',
    `${(pdf.api / 1000).toFixed(2)} s, ${kb(need(pdf.bytes, 'the PDF\'s size'))}`,
    pdf.direct ? `the same page from the command line ${(pdf.direct / 1000).toFixed(2)} s (${ratio(pdf.api, pdf.direct)}); `
      + `2 title-only pages ${(pdf.titles / 1000).toFixed(2)} s (${ratio(pdf.api, pdf.titles)})` : '—', '≤ 1.3× the title-only pages, ≤ 60 KB'],
  ['`buildDocx` of a class set, 40 versions of 22×22 with solutions (80 pages); at its fullest (messages, clues)',
    `${ms(docxSet.cpu)} (CPU time), ${kb(docxSet.bytes)}; ${ms(docxFullest.cpu)}, ${kb(docxFullest.bytes)}`,
    `wall ${ms(docxSet.real)}; ${ms(docxFullest.real)}`, '≤ 100 ms, ≤ 1 MB'],
  ['`buildDocx` of 40 versions of 16×16 two to a page (40 pages); of 12×12 four to a page (20 pages)',
    `${ms(docxHalves.cpu)} (CPU time); ${ms(docxQuarters.cpu)}`,
    `one to a page (80 pages) ${ms(docxOne16.cpu)}; ${ms(docxOne12.cpu)}`, '≤ 100 ms'],
  ['`/api/pdf` of that set at its fullest (80 pages)',
    `${(pdf.setApi / 1000).toFixed(2)} s, ${kb(need(pdf.setBytes, 'the set\'s PDF size'))}`,
    pdf.setDirect ? `the same page from the command line ${(pdf.setDirect / 1000).toFixed(2)} s (${ratio(pdf.setApi, pdf.setDirect)}); `
      + `80 title-only pages ${(pdf.setTitles / 1000).toFixed(2)} s (${ratio(pdf.setApi, pdf.setTitles)})` : '—', '≤ 2.5× the title-only pages, ≤ 1.5 MB'],
  ['the print page of that set → every sheet drawn and painted (headless Chromium)',
    ms(need(pdf.printReady, 'the print page\'s readiness'), 0), '—', '≤ 1 s'],
  ['resident memory after printing, saving and exporting that set', mb(pdf.setRssKiB), '—', '≤ 20 MB'],
  ['a drag on the solving page, 22×22: pointermove → the selection painted (next frame)',
    `p95 ${ms(solve.move.drag.p95)} (median ${ms(solve.move.drag.median)})`,
    `the pointer moving without a drag: p95 ${ms(solve.move.floor.p95)} (median ${ms(solve.move.floor.median)})`, 'p95 ≤ 16 ms'],
  ['the saved solving page opened from a file → its board painted, a press handled: 20×20 with 30 words / a set of 40 versions of 22×22',
    `${ms(solve.open.single20.median)} / ${ms(solve.open.set40.median)} median`,
    `an empty page ${ms(solve.open.floor.median)}; the board's letters as plain text ${ms(need(solve.open.letters, 'the letters page').median)}`, '≤ 150 ms'],
  ['making the solving page of that class set of 40 versions of 22×22 in the program; at its fullest (messages, clues)',
    `${ms(solveSet.cpu, 2)} (CPU time), ${kb(solveSet.bytes)}; ${ms(solveFullest.cpu, 2)}, ${kb(solveFullest.bytes)}`,
    `the sets' JSON (wireJson) ${ms(wireSet.cpu, 2)}; ${ms(wireFullest.cpu, 2)}`, '≤ 50 ms, ≤ 400 KB'],
  ['saving the solving page through /api/html: a set of 40 versions of 22×22 built in the studio; with a 60-character clue for every word',
    `${ms(solve.export_set40.html.median)}; ${ms(solve.export_set40clues.html.median)} median`,
    `the same bodies to /api/print ${ms(solve.export_set40.floor.median)}; ${ms(solve.export_set40clues.floor.median)}`, '≤ 50 ms'],
  ['the solving page\'s size: 20×20 with 30 words / a set of 40 versions of 22×22; with clues',
    `${kb(solve.size.single20)} / ${kb(solve.size.set40)}; ${kb(solve.size.set40clues)}`, '—', '≤ 60 KB / ≤ 400 KB'],
];

const cpu = os.cpus()[0]?.model.replace(/\s+/g, ' ').trim() ?? 'unknown CPU';
const loadAverage = (text) => text ?? os.loadavg().map((x) => x.toFixed(2)).join(' ');
const date = new Date().toISOString().slice(0, 10);
console.log(quick
  ? '**Quick run**: every benchmark once, a few iterations, no peers. These figures are not measurements.\n'
  : `Measured ${date} on ${os.cpus().length} × ${cpu}, ${(os.totalmem() / 2 ** 30).toFixed(1)} GiB, ${os.type()} ${os.release()}; `
    + `load average ${loadAverage(process.env.LOAD_BEFORE)} before, ${loadAverage()} after. One \`bash bench/run.sh\`.\n`);
console.log('| what the user meets | Velorin | peer or floor (same run) | target |');
console.log('|---|---|---|---|');
for (const row of rows) console.log(`| ${row.join(' | ')} |`);
