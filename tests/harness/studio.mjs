// The studio page in Chromium: opening it on the running program, and the few
// steps that many tests take (building a puzzle, the options beyond one puzzle, reading the
// grid, catching what the print button sends).
import { BASE } from './port.mjs';
import { readBoard } from './board.mjs';

// Opens the studio and waits until it has taken in the saved state (the level's
// sentence is written only then). `owner` is the browser (each page then has storage of
// its own) or a browser context, whose pages share the page's origin storage as the
// windows of one browser profile do.
export async function openStudio(owner, viewport = { width: 1280, height: 860 }) {
  const shared = typeof owner.newContext !== 'function';
  const page = shared ? await owner.newPage() : await owner.newPage({ viewport });
  if (shared) await page.setViewportSize(viewport);
  const errors = [];
  page.on('pageerror', (err) => errors.push(err.message));
  await page.goto(BASE + '/');
  await page.locator('#levelHint:not(:empty)').waitFor();
  page.errors = errors;
  return page;
}

export const WORDS = ['שופר', 'סוכה', 'לולב', 'אתרוג', 'ראש השנה', 'יום כיפור', 'סליחות', 'תשרי'];

export async function buildPuzzle(page, words = WORDS) {
  await page.fill('#words', words.join('\n'));
  await page.click('#make');
  await page.locator('#stage .paper .sheet').waitFor();
}

// The letters of the preview's grid, row by row.
export async function gridLetters(page) {
  return (await page.locator('.paper .sheet').evaluate(readBoard)).letters;
}

// Unfolds the options beyond a single puzzle (versions, hidden message, clues).
export async function openOptions(page) {
  if (!(await page.locator('#more').evaluate((d) => d.open))) await page.click('#more summary');
}

// Builds from the form as it stands and waits for the preview; returns the notes shown, if any.
export async function build(page) {
  await page.click('#make');
  await page.locator('#stage .paper .sheet').waitFor();
  return (await page.isVisible('#warn')) ? page.textContent('#warn') : '';
}

// The record or the set that the print button sends, caught on its way and refused.
export async function sentRecord(page) {
  let record = null;
  await page.route('**/api/print', (route) => {
    record = route.request().postDataJSON();
    return route.fulfill({ status: 400, contentType: 'text/plain; charset=utf-8', body: 'לא עכשיו\n' });
  });
  await page.click('#print');
  await page.locator('#toast:not([hidden])').waitFor();
  await page.unroute('**/api/print');
  await page.click('#toastX');
  return record;
}
