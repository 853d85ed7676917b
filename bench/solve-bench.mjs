// Figures for solving on a screen, against the real program and headless Chromium, each beside a
// floor measured in the same run:
//   - the saved solving page's size: a 20×20 puzzle with 30 words; a class set of 40 versions of
//     22×22 with 40 words, plain and with a 60-character clue for every word;
//   - saving that set as a solving page in the program (/api/html, to its reply), beside the same
//     body posted to /api/print (read, validated and stored, no file written);
//   - the saved page opened from the file system → interactive: its one script has drawn the board
//     and listens (DOMContentLoaded has run) and the first frame after it, which holds the board, is
//     painted; then a press on the board is handled (it draws the selection's start), counted over
//     the runs. Beside an empty page of the same folder and a page of the same board's letters and
//     words as plain text in the view's faces, without a script (what the browser needs to show
//     that much Hebrew at all), timed to their first frame painted in the same way;
//   - a drag over a 22×22 board: pointermove → the next frame painted, beside the same pointer
//     moving over the board with no drag (nothing to draw).
//
//   VELORIN_BIN=<path to velorin> node bench/solve-bench.mjs [--runs=N] [--quick] [--json=FILE]
//
// --runs: loads and saves per case (default 20; --quick means 2). --json writes the figures there.
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from '../tests/harness/chromium.mjs';
import { api } from '../tests/harness/http.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';
import { load } from '../tests/web/harness.mjs';
import { flag, option } from './lib/options.mjs';

const QUICK = flag('quick');
const RUNS = QUICK ? 2 : Number(option('runs', 20));
const MOVES = QUICK ? 40 : 300;
const LETTERS = 'אבגדהוזחטיכלמנסעפצקרשת';

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  return { median: at(0.5), p95: at(0.95) };
}
const show = ({ median, p95 }) => `median ${median.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms`;

// Real puzzles, built by the page's own engine in Node from random words of a fixed seed.
const E = load({ seed: 25 });
function words(count, length, seed) {
  let a = seed;
  const random = () => {
    a = (Math.imul(a, 1103515245) + 12345) >>> 0;
    return a / 4294967296;
  };
  const out = new Set();
  while (out.size < count) out.add(Array.from({ length }, () => LETTERS[Math.floor(random() * 22)]).join(''));
  return [...out];
}
function built(list, form) {
  const r = E.makeSet(E.parseWords(list.join('\n'), true, form.clues === true), {
    level: 'hard', finals: true, size: 0, title: 'תפזורת לפתרון במחשב', showList: true, solution: true,
    versions: 1, versionMode: 'same', message: '', clues: false, ...form,
  });
  if (!r.puzzles) throw new Error(r.notes.join(' '));
  return r.puzzles.length > 1 ? r.puzzles : r.puzzles[0];
}
const CLUE = 'רמז ארוך שמתאר את המילה במשפט שלם, כמו שמורה כותבת לתלמידים';
const single20 = built(words(30, 6, 20), { size: 20 });
const set40 = built(words(40, 8, 40), { size: 22, versions: 40 });
const set40clues = built(words(40, 8, 41).map((w, i) => `${w} = ${CLUE.slice(0, 57)} ${i}`), { size: 22, versions: 40, clues: true });

const sandbox = new Sandbox();
const program = await sandbox.start();
const browser = await launchBrowser();
const figures = { runs: RUNS };
try {
  const save = async (body) => {
    const reply = await api(program, '/api/html', JSON.stringify(body));
    if (reply.status !== 200) throw new Error(reply.text);
    return JSON.parse(reply.text).path;
  };
  const files = { single20: await save(single20), set40: await save(set40), set40clues: await save(set40clues) };
  const size = (file) => readFileSync(file).length;
  figures.size = Object.fromEntries(Object.entries(files).map(([key, file]) => [key, size(file)]));
  console.log(`solving page: 20×20 with 30 words ${figures.size.single20} bytes; 40 versions of 22×22 ` +
    `${figures.size.set40} bytes, with 60-character clues ${figures.size.set40clues} bytes`);

  // Saving the set in the program, beside the same body read and stored without a file.
  const timed = async (route, body) => {
    const text = JSON.stringify(body);
    const times = [];
    for (let i = 0; i < RUNS + 2; i++) {
      const start = process.hrtime.bigint();
      const reply = await api(program, route, text);
      if (reply.status !== 200) throw new Error(reply.text);
      if (i >= 2) times.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    return stats(times);
  };
  for (const key of ['set40', 'set40clues']) {
    const body = key === 'set40' ? set40 : set40clues;
    figures[`export_${key}`] = { html: await timed('/api/html', body), floor: await timed('/api/print', body) };
    console.log(`saving ${key} as a solving page: ${show(figures[`export_${key}`].html)}; ` +
      `the same body to /api/print: ${show(figures[`export_${key}`].floor)}`);
  }

  // Opening from the file system: navigation → the first frame after DOMContentLoaded painted, in
  // the page's own clock (a task posted from that frame's animation callback runs once it is
  // painted). Put in before any script of the page, whatever its security policy.
  const painted = () => {
    document.addEventListener('DOMContentLoaded', () => requestAnimationFrame(() => {
      const board = document.querySelector('.solve__board svg') !== null;
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { window.benchOpened = { at: performance.now(), board }; };
      channel.port2.postMessage(0);
    }));
  };
  const empty = path.join(path.dirname(files.single20), 'empty.html');
  writeFileSync(empty, '<!doctype html><meta charset="utf-8"><title>x</title>');
  const letters = path.join(path.dirname(files.single20), 'letters.html');
  // In the solving view's own faces: its Hebrew face named, as the view names it, so that neither
  // page looks the letters up one by one.
  writeFileSync(letters, '<!doctype html><html lang="he" dir="rtl"><meta charset="utf-8"><title>תפזורת</title>' +
    '<style>@font-face { font-family: "Velorin Hebrew"; src: local("DejaVu Sans"), local("DejaVuSans"); ' +
    'font-weight: 400; unicode-range: U+0590-05FF, U+FB1D-FB4F; }</style>' +
    '<body style="font: bold 24px &quot;Velorin Hebrew&quot;, system-ui, sans-serif"><pre>' + set40[0].grid.map((row) => row.join(' ')).join('\n') +
    '</pre><p>' + set40[0].words.join(' ') + '</p></body></html>');
  // The pages take turns, run by run, so that a machine busy with something else weighs on each alike.
  const pages = { floor: empty, letters, ...files };
  const opens = Object.fromEntries(Object.keys(pages).map((key) => [key, { times: [], pressed: 0 }]));
  for (let i = 0; i < RUNS; i++) {
    for (const [key, file] of Object.entries(pages)) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
      await context.addInitScript(painted);
      const tab = await context.newPage();
      await tab.goto(pathToFileURL(file).href);
      const { at, board } = await (await tab.waitForFunction(() => window.benchOpened)).jsonValue();
      opens[key].times.push(at);
      if (board) {
        // A press on the board's first cell, on the right of its top row: the selection shows there.
        const box = await tab.locator('.solve__board').boundingBox();
        await tab.mouse.click(box.x + box.width - 5, box.y + 5);
        if (await tab.locator('.solve__sel').evaluate((line) => line.style.display !== 'none')) opens[key].pressed++;
      }
      await context.close();
    }
  }
  figures.open = Object.fromEntries(Object.entries(opens).map(([key, { times, pressed }]) =>
    [key, { ...stats(times), ...(key in files ? { pressed } : {}) }]));
  const pressed = Object.keys(files).map((key) => figures.open[key].pressed).join(', ');
  console.log(`opened → interactive (board painted): 20×20 ${show(figures.open.single20)}; set of 40 ${show(figures.open.set40)}; ` +
    `with clues ${show(figures.open.set40clues)}; an empty page ${show(figures.open.floor)}; ` +
    `the board's letters as plain text ${show(figures.open.letters)}; a press handled in ${pressed} of ${RUNS} runs`);

  // A drag over the 22×22 board, back and forth along its diagonal, with the mouse.
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const tab = await context.newPage();
  await tab.goto(pathToFileURL(files.set40).href);
  await tab.evaluate(() => {
    window.benchMoves = [];
    addEventListener('pointermove', (e) => {
      const start = e.timeStamp;
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => window.benchMoves.push(performance.now() - start);
        channel.port2.postMessage(0);
      });
    }, true);
  });
  const box = await tab.locator('.solve__board').boundingBox();
  const unit = box.width / 22;
  const at = (k) => [box.x + box.width - (k + 0.5) * unit, box.y + (k + 0.5) * unit];
  const sweep = async (pressed) => {
    await tab.evaluate(() => { window.benchMoves = []; });
    await tab.mouse.move(...at(0));
    if (pressed) await tab.mouse.down();
    for (let i = 0; i < MOVES; i++) {
      const k = (i % 40) < 20 ? (i % 20) + 1 : 20 - (i % 20);
      await tab.mouse.move(...at(k));
    }
    await tab.waitForTimeout(100);
    if (pressed) await tab.mouse.up();
    return stats(await tab.evaluate(() => window.benchMoves));
  };
  figures.move = { floor: await sweep(false), drag: await sweep(true) };
  await context.close();
  console.log(`pointermove → painted on 22×22: dragging ${show(figures.move.drag)}; no drag ${show(figures.move.floor)}`);
} finally {
  await browser.close();
  await stop(program);
}

const json = option('json');
if (json) writeFileSync(json, JSON.stringify(figures));
