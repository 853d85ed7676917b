// Figures for the studio page, against the real program in headless Chromium:
//   - its size: the one HTML reply, with the emblem and logo inside it;
//   - navigation → page loaded (DOMContentLoaded has run);
//   - a click on the build button → the preview drawn: the click handler has ended with the new
//     sheet laid out, and the next frame after it has been painted (the preview on screen).
// Each run is a fresh browser context, so every click is the first build of a fresh window.
// Before typing, a run waits until the page has been idle once, as a user who types the words
// would; `--cold` clicks at once instead.
//
//   VELORIN_BIN=<path to velorin> node bench/studio-bench.mjs [--runs=N] [--cold] [--json=FILE]
//
// --runs: runs per word list (default 15; --quick means 1). --json writes the figures there.
import { writeFileSync } from 'node:fs';
import { launchBrowser } from '../tests/harness/chromium.mjs';
import { api } from '../tests/harness/http.mjs';
import { BASE } from '../tests/harness/port.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => args.find((a) => a.startsWith(`--${name}=`))?.split('=')[1] ?? fallback;
const RUNS = args.includes('--quick') ? 1 : Number(option('runs', 15));
const COLD = args.includes('--cold');
const LETTERS = 'אבגדהוזחטיכלמנסעפצקרשת';
const LISTS = {
  8: ['שופר', 'סוכה', 'לולב', 'אתרוג', 'ראש השנה', 'יום כיפור', 'סליחות', 'תשרי'],
  30: Array.from({ length: 30 }, (_, i) => LETTERS.slice(i % 15, (i % 15) + 4 + (i % 4)) + LETTERS[i % 22]),
};

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  return { median: at(0.5), p95: at(0.95) };
}
const show = ({ median, p95 }) => `median ${median.toFixed(1)} ms, p95 ${p95.toFixed(1)} ms`;

// In the page's own clock: the click's time stamp, the end of its handler (the preview's sheet is
// in the document; the controller has laid it out to scale it), and the end of the next frame
// (a message posted from requestAnimationFrame arrives once that frame has been painted).
function marks() {
  addEventListener('DOMContentLoaded', () => {
    document.getElementById('make').addEventListener('click', (e) => { window.benchClick = e.timeStamp; }, true);
    new MutationObserver((_, observer) => {
      if (!document.querySelector('#stage .paper .sheet')) return;
      observer.disconnect();
      window.benchDrawn = performance.now();
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => { window.benchPainted = performance.now(); };
        channel.port2.postMessage(0);
      });
    }).observe(document.getElementById('stage'), { childList: true, subtree: true });
  });
}

const sandbox = new Sandbox();
const program = await sandbox.start();
const browser = await launchBrowser();
const figures = { runs: RUNS, cold: COLD };
try {
  await api(program, '/api/accept');
  const html = Buffer.byteLength(program.page);
  const images = [...program.page.matchAll(/data:image\/(?:png|webp);base64,[A-Za-z0-9+/=]+/g)]
    .reduce((sum, m) => sum + m[0].length, 0);
  figures.page = { bytes: html, imageBytes: images };
  console.log(`studio page: ${html} bytes of HTML, of which embedded images ${images} bytes`);

  const loaded = [];
  for (const [count, words] of Object.entries(LISTS)) {
    const drawn = [];
    const painted = [];
    for (let i = 0; i < RUNS; i++) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
      await context.addInitScript(marks);
      const tab = await context.newPage();
      await tab.goto(BASE + '/');
      await tab.locator('#levelHint:not(:empty)').waitFor();
      if (!COLD) await tab.evaluate(() => new Promise((resolve) => requestIdleCallback(resolve)));
      await tab.fill('#words', words.join('\n'));
      await tab.click('#make');
      await tab.waitForFunction(() => window.benchPainted !== undefined);
      const [click, done, shown, ready] = await tab.evaluate(() => [window.benchClick, window.benchDrawn,
        window.benchPainted, performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd]);
      loaded.push(ready);
      drawn.push(done - click);
      painted.push(shown - click);
      await context.close();
    }
    figures[`words${count}`] = { drawn: stats(drawn), painted: stats(painted) };
    console.log(`${count} words, ${RUNS} runs${COLD ? ', clicked at once' : ''}: click → preview laid out ${show(stats(drawn))};`
      + ` → next frame painted ${show(stats(painted))}`);
  }
  figures.loaded = stats(loaded);
  console.log(`navigation → page loaded (DOMContentLoaded), ${loaded.length} loads: ${show(figures.loaded)}`);
} finally {
  await browser.close();
  await stop(program);
}
const json = option('json');
if (json) writeFileSync(json, JSON.stringify(figures));
