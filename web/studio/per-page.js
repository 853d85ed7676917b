// Two or four puzzles on a page ("כמה תפזורות בעמוד"): the studio's side. The choice goes into
// every version's record as perPage; a board goes two or four to a page only up to the size whose
// cells stay at least 5 mm on paper (the sheet's own cell at the part's scale), and the studio
// refuses a larger one with a note rather than print a page that overflows.
import { $ } from "./view.js";
import { makeSet } from "../engine/index.js";
import { drawSheet, sheetPages } from "../sheet/index.js";
import { EMBLEM, CREDIT } from "./page.js";

// The largest board for each choice (the program checks the same limits).
const PER_PAGE_MAX = { 2: 16, 4: 12 };
const PER_PAGE_NAME = { 2: "שתי תפזורות בעמוד", 4: "ארבע תפזורות בעמוד" };

export function perPageChoice() {
  const k = Number($("perPage").value);
  return k === 2 || k === 4 ? k : 1;
}

export function fitsPerPage(k, n) {
  return k === 1 || n <= PER_PAGE_MAX[k];
}

// The note for a board of n that is too large for k to a page.
export function perPageNote(k, n, automatic) {
  return (automatic ? "עם המילים האלה הלוח יוצא " + n + " × " + n + ", גדול מדי ל" : "לוח של " + n + " × " + n +
    " גדול מדי ל") + PER_PAGE_NAME[k] + ": אפשר לוח עד " + PER_PAGE_MAX[k] + " × " + PER_PAGE_MAX[k] +
    ", כדי שהאותיות יישארו ברורות. " + (automatic ? "הורידו כמה מילים" : "בחרו לוח קטן יותר") +
    ", או בחרו פחות תפזורות בעמוד.";
}

// makeSet, with the choice: refused before building when the size asked for is too large, and
// after it when the automatic size came out too large.
export function makePages(random, read, form) {
  const k = perPageChoice();
  if (k === 1) return makeSet(random, read, form);
  if (form.size > 0 && !fitsPerPage(k, form.size)) return { notes: [perPageNote(k, form.size, false)], puzzles: null };
  const result = makeSet(random, read, form);
  if (result.puzzles === null) return result;
  const n = result.puzzles[0].grid.length;
  if (!fitsPerPage(k, n)) return { notes: result.notes.concat(perPageNote(k, n, true)), puzzles: null };
  for (const p of result.puzzles) p.perPage = k;
  return result;
}

// The preview's page that holds version i: the versions of its page side by side, or copies of
// a single puzzle; one to a page, the version's own sheet.
export function previewPage(puzzles, i, answers) {
  const k = sheetPages.perPageOf(puzzles);
  if (k === 1) return drawSheet(puzzles[i], answers, EMBLEM, CREDIT);
  const single = puzzles.length === 1;
  const first = i - (i % k);
  const count = single ? k : Math.min(k, puzzles.length - first);
  const group = [];
  for (let j = 0; j < count; j++) group.push({ puzzle: puzzles[single ? 0 : first + j], answers });
  return sheetPages.page(group, k, EMBLEM, CREDIT);
}

// What the choice does: a set's versions side by side, or copies of the one puzzle.
export function showPerPageHint(versions) {
  const k = perPageChoice();
  $("perPageHint").textContent = k === 1
    ? "שתיים בעמוד: לוח עד " + PER_PAGE_MAX[2] + " × " + PER_PAGE_MAX[2] + ". ארבע בעמוד: לוח עד " + PER_PAGE_MAX[4] +
      " × " + PER_PAGE_MAX[4] + ". כך האותיות נשארות ברורות."
    : (versions > 1 ? "הגרסאות יודפסו זו ליד זו, לגזירה. " : "התפזורת תודפס " + (k === 2 ? "פעמיים" : "ארבע פעמים") +
      " באותו עמוד, לגזירה. ") + (k === 2 ? "כל תפזורת בחצי דף, לרוחב: סובבו את הדף וגזרו לאורך הקו. " : "") +
      "הפתרונות באותו סידור, בעמודים משלהם. אפשר לוח עד " + PER_PAGE_MAX[k] + " × " + PER_PAGE_MAX[k] + ".";
}
