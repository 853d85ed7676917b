// The print page's script: the sheets of the puzzle or class set that the program fills in, on
// their A4 pages. The print button opens the page (and it prints itself once); the PDF export
// loads it.
import "../sheet/globals.js";
import { sheetPages } from "../sheet/index.js";

// One puzzle, or a class set: a list of its versions.
const p = __PUZZLE__;
const EMBLEM = "__EMBLEM__";
const CREDIT = __CREDITJSON__;
const versions = Array.isArray(p) ? p : [p];

// Every version's puzzle sheet, then the solution sheets of those that have one, in order,
// one, two or four to a page.
document.title = versions[0].title ? versions[0].title : "תפזורת";
// Drawn before any is put in the page: a sheet that measures its room then lays out alone, not
// beside the sheets drawn before it.
const k = sheetPages.perPageOf(versions);
const pages = sheetPages.slots(versions).map((group) => sheetPages.page(group, k, EMBLEM, CREDIT));
pages.forEach((page) => { document.body.appendChild(page); });

// Opened by the print button: print once, then close the window. The PDF export
// loads the page without it, so no dialog opens there.
if (/[?&]auto=1/.test(location.search)) {
  window.addEventListener("afterprint", () => { window.close(); });
  setTimeout(() => { window.print(); }, 300);
}
