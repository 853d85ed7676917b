// Takes the README's pictures from the real program in headless Chromium: the
// studio with a built puzzle, and the printed puzzle page beside its solution.
// Run by scripts/screenshots.sh, from the top of the checkout.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchBrowser } from '../tests/harness/chromium.mjs';
import { api } from '../tests/harness/http.mjs';
import { BASE } from '../tests/harness/port.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';
import { openStudio, buildPuzzle, WORDS } from '../tests/harness/studio.mjs';

const OUT = 'docs/images';
const WINDOW = { width: 1280, height: 860 };  // the app window's size
const SHEET_DPI = 60;                         // an A4 page 496 pixels wide

// The grid is drawn at random; a fixed seed keeps the pictures the same until the page changes.
function seedRandom(seed) {
  Math.random = () => {
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const browser = await launchBrowser();
const program = await new Sandbox().start();
const work = mkdtempSync(path.join(tmpdir(), 'velorin-shots-'));
try {
  await api(program, '/api/accept');
  const context = await browser.newContext({ viewport: WINDOW });
  await context.addInitScript(seedRandom, 20261216);
  const studio = await openStudio(context);
  await studio.fill('#title', 'חגי תשרי');
  await buildPuzzle(studio, WORDS);
  // A build scrolls its message into view and typing scrolls the list; show the tops,
  // as a user who has just opened the window sees them.
  await studio.evaluate(() => {
    for (const element of document.querySelectorAll('*')) element.scrollTop = 0;
    window.scrollTo(0, 0);
  });
  await studio.mouse.move(0, 0);  // no button under the pointer
  await studio.screenshot({ path: `${OUT}/studio.png`, animations: 'disabled' });

  // What the print button prints: the server keeps the puzzle for /print.
  const [popup] = await Promise.all([context.waitForEvent('page'), studio.click('#print')]);
  await popup.close();
  const print = await context.newPage();
  await print.goto(`${BASE}/print?k=${program.token}`);
  const pdf = path.join(work, 'sheets.pdf');
  writeFileSync(pdf, await print.pdf({ preferCSSPageSize: true, printBackground: true }));
  execFileSync('pdftoppm', ['-png', '-r', String(SHEET_DPI), pdf, path.join(work, 'page')]);

  // The two printed pages side by side, as paper on a desk.
  const image = (n) => `data:image/png;base64,${readFileSync(path.join(work, `page-${n}.png`)).toString('base64')}`;
  const desk = await context.newPage();
  await desk.setContent(`<!doctype html><body style="margin:0"><main style="display:inline-flex;
    flex-direction:row-reverse;gap:28px;padding:28px;background:#e9edf3">
    ${[1, 2].map((n) => `<img src="${image(n)}" style="display:block;box-shadow:0 2px 10px #0003">`).join('')}
    </main></body>`);
  await desk.locator('main').screenshot({ path: `${OUT}/sheets.png` });
  await context.close();
} finally {
  await browser.close();
  await stop(program);
  rmSync(work, { recursive: true, force: true });
}
console.log(`${OUT}/studio.png ${OUT}/sheets.png`);
