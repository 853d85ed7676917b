// The PDF export: the arguments the program gives the browser for it, and
// what the PDFs hold.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';

// The arguments the program must give the browser for a PDF, in order;
// the paths as the program names them.
// The key that a PDF export's print address carries (48 hexadecimal
// characters, its own, never the token), from the export's arguments.
export function printKey(args) {
  return /^http:\/\/127\.0\.0\.1:47820\/print\?k=([0-9a-f]{48})$/.exec(args.at(-1) ?? '')?.[1];
}

export function pdfArguments(sandbox, target, key) {
  return [
    ...sandbox.browserExtra,
    '--headless=new',
    '--disable-gpu',
    '--no-first-run',
    '--no-pdf-header-footer',
    `--user-data-dir=${sandbox.shown(path.join(sandbox.dir('cache'), 'Velorin', 'pdf'))}`,
    '--virtual-time-budget=4000',
    `--print-to-pdf=${sandbox.shown(target)}.part`,
    `http://127.0.0.1:47820/print?k=${key}`,
  ];
}

// Page count and the size of every page, from pdfinfo.
export function pdfPages(file) {
  const pages = Number(/^Pages:\s+(\d+)$/m.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))[1]);
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', String(pages), file], { encoding: 'utf8' });
  const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+(.*)$/gm)].map((m) => m[1]);
  return { pages, sizes };
}

// The text of a PDF, or of its page number `page` (from 1), one trimmed line per element,
// without direction marks. With `raw`, in the order of the page's content rather than by columns.
export function pdfLines(file, page, { raw = false } = {}) {
  const only = page === undefined ? [] : ['-f', String(page), '-l', String(page)];
  return execFileSync('pdftotext', [...only, ...(raw ? ['-raw'] : []), file, '-'], { encoding: 'utf8' })
    .replace(/[\u200E\u200F\u202A-\u202E\u2066-\u2069]/g, '')
    .split('\n').map((line) => line.trim()).filter(Boolean);
}

// The words of page `page` (from 1) with their boxes in points, as poppler lays them out.
export function pdfWords(file, page) {
  const html = execFileSync('pdftotext', ['-f', String(page), '-l', String(page), '-bbox', file, '-'], { encoding: 'utf8' });
  return [...html.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)]
    .map(([, x0, y0, x1, y1, text]) => ({ text, xMin: +x0, yMin: +y0, xMax: +x1, yMax: +y1 }));
}

// Poppler makes a word's box as high as its font's ascent less its descent at the size drawn; the
// largest such span among the PDF's fonts (in ems), so that a box's height divided by it is never
// more than the size the word is drawn at.
export function pdfLargestSpan(file) {
  const bytes = readFileSync(file, 'latin1');
  let most = 0;
  for (const [, ascent, descent] of bytes.matchAll(/\/Ascent (-?[\d.]+)\s*\/Descent (-?[\d.]+)/g)) {
    most = Math.max(most, (Number(ascent) - Number(descent)) / 1000);
  }
  return most;
}
