// The pages as the build assembled them, filled with what the service fills while it runs, so
// they can be tested in a browser without the executable. The build writes them into the folder
// "pages" beside the executable (VELORIN_BIN).
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

export const WEB = path.resolve(fileURLToPath(import.meta.url), '../../../../web');
export const PAGES = path.join(path.dirname(process.env.VELORIN_BIN ?? path.resolve('build/velorin')), 'pages');

// Stands in for the maker's address that the build fixes.
export const TEST_CREDIT = 'התפזורת נוצרה בחינם בתוכנה של "Kelmora" · https://kelmora.example/';

// A source file of the pages.
export function readWeb(name) {
  return readFileSync(path.join(WEB, name), 'utf8');
}

// A page's template with the one script module that holds the page's own placeholders (the rest of
// its script brings none).
const PLACEHOLDERS_IN = { 'studio.html': 'studio/page.js', 'print.html': 'print/main.js' };
export function readTemplate(name) {
  return readWeb(name) + (PLACEHOLDERS_IN[name] ? readWeb(PLACEHOLDERS_IN[name]) : '');
}

// A page as the build assembled it: only the run-time placeholders are left.
export function assembledPage(name) {
  return readFileSync(path.join(PAGES, name), 'utf8');
}

// JSON as the service writes it: safe to stand inside a script element.
export function pageJSON(value) {
  return JSON.stringify(value)
    .replace(/</g, '\\u003c').replace(/>/g, '\\u003e').replace(/&/g, '\\u0026')
    .replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029');
}

// The service's filling at start-up, every occurrence of each; __PUZZLE__ is left for fillPuzzle.
export function fillPage(text, { token = 'f'.repeat(48), credit = TEST_CREDIT } = {}) {
  return text.split('__TOKEN__').join(token).split('__CREDITJSON__').join(pageJSON(credit));
}

// The per-request step of /print: the first occurrence only.
export function fillPuzzle(filledPrintPage, puzzle) {
  const at = filledPrintPage.indexOf('__PUZZLE__');
  if (at < 0) return filledPrintPage;
  return filledPrintPage.slice(0, at) + pageJSON(puzzle) + filledPrintPage.slice(at + '__PUZZLE__'.length);
}

export function printPage(puzzle, options) {
  return fillPuzzle(fillPage(assembledPage('print.html'), options), puzzle);
}
