// The sheets: one board of letters (board), one A4 sheet of a puzzle or its solution (drawSheet),
// and the sheets of a puzzle or a class set on their pages (sheetPages). The studio's preview, the
// print page (and so the PDF) and the solving views all draw with them.
export { board } from "./board.js";
export { drawSheet } from "./sheet.js";
export { sheetPages } from "./pages.js";
