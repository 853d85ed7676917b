// Figures for the studio page, against the real program:
//   - its transfer size: the one HTML reply, with the emblem and logo inside it;
//   - how long from navigation until the first preview is drawn after a click on the build
//     button (typing the words by the test driver included), how much of that is loading the
//     page, and how much is the build and drawing alone.
// Run: VELORIN_BIN=<path to velorin> node bench/studio-bench.mjs [runs]
import { launchBrowser } from '../tests/e2e/lib/browser.mjs';
import { Sandbox, stop } from '../tests/service/lib/program.mjs';

const RUNS = Number(process.argv[2] || 15);
const BASE = 'http://127.0.0.1:47820';
const LISTS = {
  '8 words': ['שופר', 'סוכה', 'לולב', 'אתרוג', 'ראש השנה', 'יום כיפור', 'סליחות', 'תשרי'],
  '30 words': Array.from({ length: 30 }, (_, i) => 'אבגדהוזחטיכלמנסעפצקרשת'.slice(i % 15, (i % 15) + 4 + (i % 4)) + 'אבגדהוזחטיכלמנסעפצקרשת'[i % 22]),
};

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
  return `median ${at(0.5).toFixed(1)} ms, p95 ${at(0.95).toFixed(1)} ms`;
}

// Marks, in the page's own clock, the click on the build button and the moment the
// preview's sheet is in the document.
function marks() {
  addEventListener('DOMContentLoaded', () => {
    document.getElementById('make').addEventListener('click', () => { window.benchClick = performance.now(); }, true);
    new MutationObserver((_, observer) => {
      if (document.querySelector('#stage .paper .sheet')) {
        window.benchDrawn = performance.now();
        observer.disconnect();
      }
    }).observe(document.getElementById('stage'), { childList: true, subtree: true });
  });
}

const sandbox = new Sandbox();
const program = await sandbox.start();
const browser = await launchBrowser();
try {
  await fetch(BASE + '/api/accept', { method: 'POST', headers: { 'X-Token': program.token }, body: '{}' });
  // What the browser receives for the page (after any content coding), and the page itself.
  const probe = await browser.newPage();
  const reply = await probe.goto(BASE + '/');
  const sizes = await reply.request().sizes();
  const html = (await reply.body()).length;
  const images = [...program.page.matchAll(/data:image\/(?:png|webp);base64,[A-Za-z0-9+/=]+/g)]
    .reduce((sum, m) => sum + m[0].length, 0);
  await probe.close();
  console.log(`studio page: ${html} bytes of HTML, of which embedded images ${images} bytes; `
    + `transferred ${sizes.responseBodySize + sizes.responseHeadersSize} bytes `
    + `(content-encoding: ${reply.headers()['content-encoding'] || 'none'})`);

  for (const [name, words] of Object.entries(LISTS)) {
    const total = [];
    const build = [];
    const ready = [];
    for (let i = 0; i < RUNS; i++) {
      const context = await browser.newContext({ viewport: { width: 1280, height: 860 } });
      await context.addInitScript(marks);
      const tab = await context.newPage();
      await tab.goto(BASE + '/');
      await tab.locator('#levelHint:not(:empty)').waitFor();
      await tab.fill('#words', words.join('\n'));
      await tab.click('#make');
      await tab.locator('#stage .paper .sheet').waitFor();
      const [click, drawn, loaded] = await tab.evaluate(() => [window.benchClick, window.benchDrawn,
        performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd]);
      total.push(drawn);
      ready.push(loaded);
      build.push(drawn - click);
      await context.close();
    }
    console.log(`${name}, ${RUNS} runs: navigation to first drawn preview ${stats(total)}`);
    console.log(`  of which navigation to page loaded ${stats(ready)}; click to drawn ${stats(build)}`);
  }
} finally {
  await browser.close();
  await stop(program);
}
