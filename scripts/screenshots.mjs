// Takes the README's pictures from the real program in headless Chromium: the studio with a built
// puzzle, the same studio once the form has changed since the build, the printed puzzle page beside
// its solution, the studio with a class set (its switcher and a version's labelled sheet), a
// printed sheet of picture clues beside its solution, the classroom mode with some words found, the
// saved solving page of a set on a phone, a page of two puzzles beside a page of four, a
// large-print sheet beside its solution, and a labelled version of a set beside its solution.
// Run by scripts/screenshots.sh, from the top of the checkout.
import { execFileSync } from 'node:child_process';
import { pathToFileURL } from 'node:url';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchBrowser } from '../tests/harness/chromium.mjs';
import { api } from '../tests/harness/http.mjs';
import { BASE } from '../tests/harness/port.mjs';
import { Sandbox, stop } from '../tests/harness/program.mjs';
import { openStudio, openOptions, buildPuzzle, sentRecord, WORDS } from '../tests/harness/studio.mjs';
import { endsOf, mouseDrag, touchDrag } from '../tests/e2e/lib/solve.mjs';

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
const sandbox = new Sandbox();
const program = await sandbox.start();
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

// What the print button prints (the server keeps the puzzle for /print), as a PDF named `name`.
async function printed(context, studio, name) {
  const [popup] = await Promise.all([context.waitForEvent('page'), studio.click('#print')]);
  await popup.close();
  const print = await context.newPage();
  await print.goto(`${BASE}/print?k=${program.token}`);
  const pdf = path.join(work, `${name}.pdf`);
  writeFileSync(pdf, await print.pdf({ preferCSSPageSize: true, printBackground: true }));
  await print.close();
  return pdf;
}

// Pages of printed PDFs ([pdf, page number], right to left) side by side, as paper on a desk.
async function deskShot(context, pages, name) {
  const images = pages.map(([pdf, n]) => {
    const stem = path.join(work, `${path.basename(pdf, '.pdf')}-${n}`);
    execFileSync('pdftoppm', ['-png', '-singlefile', '-r', String(SHEET_DPI), '-f', String(n), '-l', String(n), pdf, stem]);
    return `data:image/png;base64,${readFileSync(`${stem}.png`).toString('base64')}`;
  });
  const desk = await context.newPage();
  await desk.setContent(`<!doctype html><body style="margin:0"><main style="display:inline-flex;
    flex-direction:row-reverse;gap:28px;padding:28px;background:#e9edf3">
    ${images.map((image) => `<img src="${image}" style="display:block;box-shadow:0 2px 10px #0003">`).join('')}
    </main></body>`);
  await desk.locator('main').screenshot({ path: `${OUT}/${name}.png` });
  await desk.close();
}

// The first two printed pages side by side: a puzzle page beside its solution page.
async function printedShot(context, studio, name) {
  const pdf = await printed(context, studio, name);
  await deskShot(context, [[pdf, 1], [pdf, 2]], name);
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

  // The same puzzle after a word and the level are changed: the preview marked until it is built
  // again. The form is then put back, which clears the mark.
  await studio.fill('#words', ['חנוכה', ...WORDS.slice(1)].join('\n'));
  await studio.check('input[name="level"][value="hard"]');
  await windowShot(studio, 'stale.png');
  await studio.fill('#words', WORDS.join('\n'));
  await studio.check('input[name="level"][value="medium"]');

  // The classroom mode on a projector's 1280×720, three words found and a fourth being dragged.
  const record = await sentRecord(studio);
  const n = record.grid.length;
  await studio.setViewportSize({ width: 1280, height: 720 });
  await studio.click('#solve');
  await studio.locator('#solveLayer .solve__board svg').waitFor();
  for (const place of record.places.slice(0, 3)) await mouseDrag(studio, n, endsOf(place));
  // The fourth word halfway dragged: the selection follows the pointer.
  const fourth = record.places[3];
  const [from] = endsOf(fourth);
  const half = { r: fourth.r + fourth.dr * Math.floor(fourth.n / 2), c: fourth.c + fourth.dc * Math.floor(fourth.n / 2) };
  const board = await studio.locator('.solve__board').boundingBox();
  const unit = board.width / n;
  const at = ({ r, c }) => [board.x + board.width - (c + 0.5) * unit, board.y + (r + 0.5) * unit];
  await studio.mouse.move(...at(from));
  await studio.mouse.down();
  await studio.mouse.move(...at(half), { steps: 5 });
  await studio.screenshot({ path: `${OUT}/classroom.png`, animations: 'disabled' });
  await studio.mouse.up();
  await studio.keyboard.press('Escape');
  await studio.setViewportSize(WINDOW);

  // A set of 30 versions, its second version shown, the options that made it unfolded.
  await openOptions(studio);
  await studio.fill('#versions', '30');
  await buildPuzzle(studio, WORDS);
  await studio.click('#vNext');
  await windowShot(studio, 'set.png');

  // That set saved as one file to solve on a screen, opened on a phone at version ב׳ by its link,
  // two words found.
  const versions = await sentRecord(studio);
  await studio.click('#html');
  await studio.locator('#toast:not([hidden])').waitFor();
  const saved = (await studio.textContent('#toastText')).replace(/^נשמר: /, '');
  const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const pupil = await phone.newPage();
  await pupil.goto(pathToFileURL(path.join(sandbox.puzzlesFolder, saved)).href + '#' + encodeURIComponent('ב׳'));
  await pupil.locator('.solve__board svg').waitFor();
  const size = versions[1].grid.length;
  for (const place of versions[1].places.slice(0, 2)) await touchDrag(pupil, size, endsOf(place));
  await pupil.screenshot({ path: `${OUT}/solve-phone.png`, animations: 'disabled' });
  await phone.close();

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

  // A set of four versions, two to a page and then four to a page: the first page of each.
  const cut = await openStudio(context);
  await cut.fill('#title', 'חגי תשרי');
  await openOptions(cut);
  await cut.uncheck('#clues');  // the draft keeps the picture clues' choice
  await cut.fill('#versions', '4');
  await cut.selectOption('#perPage', '2');
  await cut.fill('#words', WORDS.join('\n'));
  await cut.click('#make');
  await cut.locator('#stage .paper .sheets--2').waitFor();
  const two = await printed(context, cut, 'two');
  await cut.selectOption('#perPage', '4');
  await cut.click('#make');
  await cut.locator('#stage .paper .sheets--4').waitFor();
  const four = await printed(context, cut, 'four');
  await deskShot(context, [[two, 1], [four, 1]], 'per-page');

  // Large print: a single puzzle's page beside its solution page.
  await cut.fill('#versions', '1');
  await cut.selectOption('#perPage', '1');
  await cut.check('#large');
  await cut.click('#make');
  await cut.locator('#stage .paper .sheet--large').waitFor();
  await printedShot(context, cut, 'large-print');

  // A set of the three levels whose pupils' sheets leave the level out: the second version's
  // puzzle page, marked "גרסה ב׳" in its corner, beside its solution page, which names the level.
  await cut.uncheck('#large');
  await cut.check('input[name="versionMode"][value="levels"]');
  await cut.check('#hideLevel');
  await cut.click('#make');
  await cut.locator('#stage .paper .sheet__mark').waitFor();
  const levels = await printed(context, cut, 'labelled-set');
  await deskShot(context, [[levels, 2], [levels, 5]], 'labelled-set');

  // A pupils' sheet with the line for the name and class, and a hidden message shorter than the
  // free cells: the puzzle page, which says how long the message is, beside its solution page,
  // which shades the message's cells only.
  await cut.uncheck('#hideLevel');
  await cut.check('input[name="versionMode"][value="same"]');
  await cut.fill('#versions', '1');
  await cut.check('#nameLine');
  await cut.fill('#message', 'חג שמח לכל הכיתה');
  await cut.click('#make');
  await cut.locator('#stage .paper .sheet__name').waitFor();
  await printedShot(context, cut, 'name-line');
  await context.close();
} finally {
  await browser.close();
  await stop(program);
  rmSync(work, { recursive: true, force: true });
}
console.log(`${OUT}/studio.png ${OUT}/stale.png ${OUT}/sheets.png ${OUT}/classroom.png ${OUT}/set.png ${OUT}/solve-phone.png ${OUT}/clues.png ${OUT}/per-page.png ${OUT}/large-print.png ${OUT}/labelled-set.png ${OUT}/name-line.png`);
