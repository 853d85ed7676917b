// Fills the page templates from the files in web/ the way the service does, so the pages
// can be tested in a browser without the executable.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

export const WEB = path.resolve(fileURLToPath(import.meta.url), '../../../../web');

// Stands in for the maker's address that the build fixes.
export const TEST_CREDIT = 'התפזורת נוצרה בחינם בתוכנה של "Kelmora" · https://kelmora.example/';

export function readWeb(name) {
  return readFileSync(path.join(WEB, name), 'utf8');
}

// A line holding only /*@include NAME*/ becomes the file web/NAME, as in the build.
export function withIncludes(text) {
  return text.replace(/\/\*@include ([A-Za-z0-9_./-]+)\*\//g, (_, name) => readWeb(name));
}

// JSON as the service writes it: safe to stand inside a script element.
export function pageJSON(value) {
  return JSON.stringify(value)
    .replace(/</g, '\\u003c').replace(/>/g, '\\u003e').replace(/&/g, '\\u0026')
    .replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029');
}

function base64Of(name) {
  return readFileSync(path.join(WEB, name)).toString('base64');
}

// Every occurrence, left to right, without searching the inserted text again.
function replaceAll(text, key, value) {
  return text.split(key).join(value);
}

// The eight steps, in the service's order; __PUZZLE__ is left for fillPuzzle.
export function fillTemplate(text, { token = 'f'.repeat(48), credit = TEST_CREDIT } = {}) {
  const steps = [
    ['__TOKEN__', token],
    ['__PAGECSS__', withIncludes(readWeb('sheet.css'))],
    ['__PAGEJS__', withIncludes(readWeb('sheet.js'))],
    ['__EMBLEM__', 'data:image/png;base64,' + base64Of('emblem.png')],
    ['__LOGO__', 'data:image/webp;base64,' + base64Of('logo.webp')],
    ['__CREDITJSON__', pageJSON(credit)],
    ['__TITLE__', 'Velorin'],
    ['__VERSION__', '1.0.0'],
  ];
  return steps.reduce((t, [key, value]) => replaceAll(t, key, value), withIncludes(text));
}

// The per-request step of /print: the first occurrence only.
export function fillPuzzle(filledPrintPage, puzzle) {
  const at = filledPrintPage.indexOf('__PUZZLE__');
  if (at < 0) return filledPrintPage;
  return filledPrintPage.slice(0, at) + pageJSON(puzzle) + filledPrintPage.slice(at + '__PUZZLE__'.length);
}

export function printPage(puzzle, options) {
  return fillPuzzle(fillTemplate(readWeb('print.html'), options), puzzle);
}
