// Takes the README's pictures from the real program in headless Chromium: the studio with a built
// puzzle, the printed puzzle page beside its solution, the studio with a class set (its switcher
// and a version's labelled sheet), and a printed sheet of picture clues beside its solution.
// Run by scripts/screenshots.sh, from the top of the checkout.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchBrowser } from '../tests/harness/chromium.mjs';
import { api } from '../tests/harness/http.mjs';
import { BASE } from '../tests/harness/port.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';
import { openStudio, openOptions, buildPuzzle, WORDS } from '../tests/harness/studio.mjs';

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

// The window as a user who has just built sees it: panels at their tops, no pointer over a button.
async function windowShot(studio, name) {
  await studio.evaluate(() => {
    for (const element of document.querySelectorAll('*')) element.scrollTop = 0;
    window.scrollTo(0, 0);
  });
  await studio.mouse.move(0, 0);
  await studio.screenshot({ path: `${OUT}/${name}`, animations: 'disabled' });
}

// What the print button prints (the server keeps the puzzle for /print), its first two pages side
// by side, as paper on a desk.
async function printedShot(context, studio, name) {
  const [popup] = await Promise.all([context.waitForEvent('page'), studio.click('#print')]);
  await popup.close();
  const print = await context.newPage();
  await print.goto(`${BASE}/print?k=${program.token}`);
  const pdf = path.join(work, `${name}.pdf`);
  writeFileSync(pdf, await print.pdf({ preferCSSPageSize: true, printBackground: true }));
  await print.close();
  execFileSync('pdftoppm', ['-png', '-r', String(SHEET_DPI), '-f', '1', '-l', '2', pdf, path.join(work, name)]);
  const image = (n) => `data:image/png;base64,${readFileSync(path.join(work, `${name}-${n}.png`)).toString('base64')}`;
  const desk = await context.newPage();
  await desk.setContent(`<!doctype html><body style="margin:0"><main style="display:inline-flex;
    flex-direction:row-reverse;gap:28px;padding:28px;background:#e9edf3">
    ${[1, 2].map((n) => `<img src="${image(n)}" style="display:block;box-shadow:0 2px 10px #0003">`).join('')}
    </main></body>`);
  await desk.locator('main').screenshot({ path: `${OUT}/${name}.png` });
  await desk.close();
}

try {
  await api(program, '/api/accept');
  const context = await browser.newContext({ viewport: WINDOW });
  await context.addInitScript(seedRandom, 20261216);

  const studio = await openStudio(context);
  await studio.fill('#title', 'חגי תשרי');
  await buildPuzzle(studio, WORDS);
  await windowShot(studio, 'studio.png');
  await printedShot(context, studio, 'sheets');

  // A set of 30 versions, its second version shown, the options that made it unfolded.
  await openOptions(studio);
  await studio.fill('#versions', '30');
  await buildPuzzle(studio, WORDS);
  await studio.click('#vNext');
  await windowShot(studio, 'set.png');

  // Picture clues from the word bank, as a teacher picks them.
  const pictures = await openStudio(context);
  await pictures.fill('#title', '');
  await pictures.fill('#words', '');
  await pictures.click('#bankBtn');
  await pictures.check('.bank__theme:has-text("פירות וירקות") input');
  await pictures.fill('#bankCount', '12');
  await pictures.check('#bankPictures');
  await pictures.click('#bankUse');
  await openOptions(pictures);
  await pictures.fill('#versions', '1');
  await pictures.click('#make');
  await pictures.locator('#stage .paper .sheet').waitFor();
  await printedShot(context, pictures, 'clues');
  await context.close();
} finally {
  await browser.close();
  await stop(program);
  rmSync(work, { recursive: true, force: true });
}
console.log(`${OUT}/studio.png ${OUT}/sheets.png ${OUT}/set.png ${OUT}/clues.png`);
