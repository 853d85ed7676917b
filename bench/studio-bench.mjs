// Figures for the studio page, against the real program in headless Chromium:
//   - its size: the one HTML reply, with the emblem, the logo and the word banks inside it;
//   - navigation → page loaded (DOMContentLoaded has run);
//   - a click on the build button → the preview drawn: the click handler has ended with the new
//     sheet laid out, and the next frame after it has been painted (the preview on screen); for a
//     class set, every version built and the first one drawn;
//   - a click on the next-version button of a set → that version drawn, and on screen; a click on
//     the build button again (a rebuild) → on screen.
// Each run is a fresh browser context, so every build click is the first build of a fresh window.
// The floors, measured the same way in the same run: a trivial page loaded; a blank page whose
// button draws a bare board of 15×15 as SVG rows (one <text> per row), clicked in a fresh window
// and then again when warm.
// Before typing, a run waits until the page has been idle once, as a user who types the words
// would; `--cold` clicks at once instead.
//
//   VELORIN_BIN=<path to velorin> node bench/studio-bench.mjs [--runs=N] [--cold] [--json=FILE]
//
// --runs: runs per case (default 15; --quick means 1). --json writes the figures there.
import { writeFileSync } from 'node:fs';
import { launchBrowser } from '../tests/harness/chromium.mjs';
import { api } from '../tests/harness/http.mjs';
import { BASE } from '../tests/harness/port.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';
import { servePages } from '../tests/harness/serve.mjs';
import { openOptions } from '../tests/harness/studio.mjs';
import { flag, option } from './lib/options.mjs';

const RUNS = flag('quick') ? 1 : Number(option('runs', 15));
const COLD = flag('cold');
const SWITCHES = 5; // next-version clicks per set run, rebuild clicks per single-puzzle run
const LETTERS = 'אבגדהוזחטיכלמנסעפצקרשת';

// Distinct words of random letters, from a fixed seed: lengths from `shortest` to `longest`.
function randomWords(count, shortest, longest, seed) {
  let a = seed >>> 0;
  const random = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), a | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const words = new Set();
  while (words.size < count) {
    const length = shortest + Math.floor(random() * (longest - shortest + 1));
    words.add(Array.from({ length }, () => LETTERS[Math.floor(random() * LETTERS.length)]).join(''));
  }
  return [...words];
}

// key: the figure's name; words; level; versions (1: a single puzzle).
const CASES = [
  { key: 'words8', name: '8 words', level: 'medium', versions: 1,
    words: ['שופר', 'סוכה', 'לולב', 'אתרוג', 'ראש השנה', 'יום כיפור', 'סליחות', 'תשרי'] },
  { key: 'words30', name: '30 words', level: 'medium', versions: 1,
    words: Array.from({ length: 30 }, (_, i) => LETTERS.slice(i % 15, (i % 15) + 4 + (i % 4)) + LETTERS[i % 22]) },
  { key: 'set30', name: 'a set of 30 versions, 15 words of 5–7 letters, medium', level: 'medium', versions: 30,
    words: randomWords(15, 5, 7, 30) },
  { key: 'set40', name: 'a set of 40 versions, 40 words of 8 letters, hard', level: 'hard', versions: 40,
    words: randomWords(40, 8, 8, 40) },
  // A shaped set beside the same set on the square, its floor.
  { key: 'set40square', name: 'a set of 40 versions, 15 words of 5–7 letters, medium, square', level: 'medium', versions: 40,
    words: randomWords(15, 5, 7, 40) },
  { key: 'set40heart', name: 'the same set, heart-shaped', level: 'medium', versions: 40, shape: 'heart',
    words: randomWords(15, 5, 7, 40) },
];

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  return { median: at(0.5), p95: at(0.95) };
}
const show = ({ median, p95 }) => `median ${median.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms`;

// In the page's own clock, for every click on the build or the next-version button: its time
// stamp, the end of its handler (a new preview sheet is in the document; the controller has laid
// it out to scale it), and the end of the next frame (a message posted from requestAnimationFrame
// arrives once that frame has been painted).
function marks() {
  addEventListener('DOMContentLoaded', () => {
    window.benchClicks = [];
    for (const id of ['make', 'vNext']) {
      document.getElementById(id).addEventListener('click', (e) => { window.benchClicks.push({ click: e.timeStamp }); }, true);
    }
    new MutationObserver((records) => {
      const last = window.benchClicks.at(-1);
      if (!last || last.drawn !== undefined) return;
      if (!records.some((r) => [...r.addedNodes].some((node) => node.classList?.contains('paper')))) return;
      last.drawn = performance.now();
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { last.painted = performance.now(); };
        channel.port2.postMessage(0);
      });
    }).observe(document.getElementById('stage'), { childList: true });
  });
}

// The floors' pages: a trivial one, and the bare board drawn on a click (with the buttons and the
// stage that marks() looks for).
const TRIVIAL = '<!doctype html><html lang="he" dir="rtl"><head><meta charset="utf-8"><title>דף</title></head><body><p>דף</p></body></html>';
const BARE = `<!doctype html><html lang="he" dir="rtl"><head><meta charset="utf-8"><title>לוח</title></head><body>
<button id="make">לוח</button><button id="vNext" hidden></button><div id="stage"></div>
<script>
document.getElementById("make").addEventListener("click", () => {
  const NS = "http://www.w3.org/2000/svg";
  const n = 15;
  const svg = document.createElementNS(NS, "svg");
  svg.setAttribute("viewBox", "0 0 " + n + " " + n);
  svg.style.width = svg.style.height = "160mm";
  for (let r = 0; r < n; r++) {
    const text = document.createElementNS(NS, "text");
    text.setAttribute("y", r + 0.7);
    text.setAttribute("font-size", 0.56);
    text.setAttribute("text-anchor", "middle");
    text.setAttribute("x", Array.from({ length: n }, (_, c) => n - c - 0.5).join(" "));
    text.textContent = Array.from({ length: n }, () => "אבגדהוזחטיכלמנסעפצקרשת"[Math.floor(Math.random() * 22)]).join("");
    svg.append(text);
  }
  const paper = document.createElement("div");
  paper.className = "paper";
  paper.append(svg);
  document.querySelector(".paper")?.remove();
  document.getElementById("stage").append(paper);
});
</script></body></html>`;

const painted = (tab, count) => tab.waitForFunction((k) => window.benchClicks.length === k
  && window.benchClicks.at(-1).painted !== undefined, count);

const sandbox = new Sandbox();
const program = await sandbox.start();
const browser = await launchBrowser();
const figures = { runs: RUNS, cold: COLD };
try {
  await api(program, '/api/accept');
  const html = Buffer.byteLength(program.page);
  const images = [...program.page.matchAll(/data:image\/(?:png|webp);base64,[A-Za-z0-9+/=]+/g)]
    .reduce((sum, m) => sum + m[0].length, 0);
  const banks = Buffer.byteLength(/<script type="application\/json" id="wordBanks">([\s\S]*?)<\/script>/.exec(program.page)?.[1] ?? '');
  figures.page = { bytes: html, imageBytes: images, bankBytes: banks };
  console.log(`studio page: ${html} bytes of HTML, of which embedded images ${images} bytes, word banks ${banks} bytes`);

  const floors = await servePages((url) => ({ '/trivial': TRIVIAL, '/bare': BARE })[url.pathname] ?? null);
  const trivial = [];
  const bareFresh = [];
  const bareWarm = [];
  for (let i = 0; i < RUNS; i++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
    await context.addInitScript(marks);
    const tab = await context.newPage();
    await tab.goto(floors.base + '/trivial');
    trivial.push(await tab.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd));
    await tab.goto(floors.base + '/bare');
    if (!COLD) await tab.evaluate(() => new Promise((resolve) => requestIdleCallback(resolve)));
    for (let k = 0; k <= SWITCHES; k++) {
      await tab.click('#make');
      await painted(tab, k + 1);
    }
    const clicks = await tab.evaluate(() => window.benchClicks);
    bareFresh.push(clicks[0].painted - clicks[0].click);
    for (const c of clicks.slice(1)) bareWarm.push(c.painted - c.click);
    await context.close();
  }
  await floors.close();
  figures.floors = { trivial: stats(trivial), fresh: stats(bareFresh), warm: stats(bareWarm) };
  console.log(`floors, ${RUNS} runs: a trivial page loaded ${show(figures.floors.trivial)}; a bare 15×15 board of SVG rows,`
    + ` click → next frame painted, fresh ${show(figures.floors.fresh)}, warm ${show(figures.floors.warm)}`);

  const loaded = [];
  const switches = [];
  const rebuilds = [];
  for (const { key, name, level, versions, words, shape } of CASES) {
    const drawn = [];
    const shown = [];
    for (let i = 0; i < RUNS; i++) {
      // Every run starts from the form's defaults, whatever the run before it left.
      await api(program, '/api/draft', {});
      const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
      await context.addInitScript(marks);
      const tab = await context.newPage();
      await tab.goto(BASE + '/');
      await tab.locator('#levelHint:not(:empty)').waitFor();
      if (!COLD) await tab.evaluate(() => new Promise((resolve) => requestIdleCallback(resolve)));
      await tab.check(`input[name="level"][value="${level}"]`);
      if (versions > 1) {
        await openOptions(tab);
        await tab.fill('#versions', String(versions));
      }
      if (shape) {
        await openOptions(tab);
        await tab.selectOption('#shape', shape);
      }
      await tab.fill('#words', words.join('\n'));
      await tab.click('#make');
      await painted(tab, 1);
      if (versions > 1) {
        if (await tab.locator('#switch').isHidden()) throw new Error(`${name}: no set was built: ${await tab.textContent('#warn')}`);
        for (let k = 0; k < SWITCHES; k++) {
          await tab.click('#vNext');
          await painted(tab, k + 2);
        }
      } else if (key === 'words30') {
        for (let k = 0; k < SWITCHES; k++) {
          await tab.click('#make');
          await painted(tab, k + 2);
        }
      }
      const [clicks, ready] = await tab.evaluate(() => [window.benchClicks,
        performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd]);
      loaded.push(ready);
      drawn.push(clicks[0].drawn - clicks[0].click);
      shown.push(clicks[0].painted - clicks[0].click);
      for (const c of clicks.slice(1)) (versions > 1 ? switches : rebuilds).push(c.painted - c.click);
      await context.close();
    }
    figures[key] = { drawn: stats(drawn), painted: stats(shown) };
    console.log(`${name}, ${RUNS} runs${COLD ? ', clicked at once' : ''}: click → preview laid out ${show(stats(drawn))};`
      + ` → next frame painted ${show(stats(shown))}`);
  }
  figures.switch = stats(switches);
  console.log(`next version of a set, ${switches.length} clicks: click → next frame painted ${show(figures.switch)}`);
  figures.rebuild = stats(rebuilds);
  console.log(`30 words built again, ${rebuilds.length} clicks: click → next frame painted ${show(figures.rebuild)}`);
  figures.loaded = stats(loaded);
  console.log(`navigation → page loaded (DOMContentLoaded), ${loaded.length} loads: ${show(figures.loaded)}`);
} finally {
  await browser.close();
  await stop(program);
}
const json = option('json');
if (json) writeFileSync(json, JSON.stringify(figures));
