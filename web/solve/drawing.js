// Drawing on the board of the version shown. The board is drawn by the sheets' own board script
// (board); this adds only what solving needs: the live selection, the rings of found words in
// their colours, the cursor and the layers that the hint's pulse and the message's light go in.
//
// Each function takes the solver: the view's state (view.js), of which these read the version
// shown (p, n) and keep what is drawn of it (svg, layers, selection, cursorMark, cursor).
import { board } from "../sheet/index.js";
import { lineInside } from "./logic.js";
import { svgNode } from "./dom.js";

// The system's own faces, as the view's style asks for them; the board centres its letters by the
// first one at hand.
const SOLVE_FONT = '"Velorin Hebrew", system-ui, "Segoe UI", Arial, sans-serif';

// Each word's ring: a strong rim and a light fill, by the word's place in the list.
const SOLVE_COLOURS = [
  ["#c2410c", "#fed7aa"], ["#1d4ed8", "#bfdbfe"], ["#15803d", "#bbf7d0"], ["#a21caf", "#f5d0fe"],
  ["#b45309", "#fde68a"], ["#0e7490", "#a5f3fc"], ["#be123c", "#fecdd3"], ["#4d7c0f", "#d9f99d"],
  ["#6d28d9", "#ddd6fe"], ["#0f766e", "#99f6e4"],
];

export function colour(w) {
  return SOLVE_COLOURS[w % SOLVE_COLOURS.length];
}

// The version's board drawn into the pad, with the layers and marks that solving adds.
export function drawBoard(s) {
  const { p, ui } = s;
  s.svg = board.draw(p.grid, { line: 0.025, font: SOLVE_FONT, mask: p.mask || null });
  s.svg.setAttribute("aria-hidden", "true");
  // Above the rings and below the letters: the selection, the hint; above the letters: the cursor.
  s.layers = { marks: svgNode("g", { class: "solve__marks" }), over: svgNode("g", { class: "solve__over" }) };
  s.svg.insertBefore(s.layers.marks, s.svg.querySelector(".board__letters"));
  s.svg.append(s.layers.over);
  ui.pad.replaceChildren(s.svg);
  ui.pad.setAttribute("aria-label", "לוח של " + s.n + " על " + s.n + " אותיות");
  s.selection = svgNode("line", { class: "solve__sel", "stroke-linecap": "round" });
  s.selection.style.display = "none";
  s.cursorMark = svgNode("rect", { class: "solve__cursor", width: 1, height: 1 });
  s.layers.marks.append(s.selection);
  s.layers.over.append(s.cursorMark);
}

// The centres of a line's first and last cells, as the board places its cells.
function ends(s, line) {
  const last = line.n - 1;
  const from = board.centre(s.n, line.r, line.c);
  const to = board.centre(s.n, line.r + line.dr * last, line.c + line.dc * last);
  return { x1: from.x, y1: from.y, x2: to.x, y2: to.y };
}

// A ring of the board's own kind, in the word's colours.
export function ring(s, line, w, cls) {
  const [rim, fill] = colour(w);
  const group = board.addRing(s.svg, line, [[rim, 0.82], [fill, 0.66]]);
  group.setAttribute("class", "board__ring " + cls);
  group.dataset.w = String(w);
  return group;
}

// The live selection along a line, or none (null).
export function drawSelection(s, line) {
  const { selection } = s;
  if (line === null) {
    selection.style.display = "none";
    return;
  }
  const e = ends(s, line);
  selection.setAttribute("x1", e.x1);
  selection.setAttribute("y1", e.y1);
  selection.setAttribute("x2", e.x2);
  selection.setAttribute("y2", e.y2);
  selection.classList.toggle("solve__sel--out", !lineInside(line, s.n));
  selection.style.display = "";
}

// A selection that read nothing fades where it was.
export function fade(s, line) {
  drawSelection(s, null);
  if (line.n < 2) return;
  const ghost = svgNode("line", { ...ends(s, line), class: "solve__miss", "stroke-linecap": "round" });
  s.layers.marks.append(ghost);
  setTimeout(() => ghost.remove(), 450);
}

// The keyboard's cursor moved by rows and columns, kept on the board.
export function moveCursor(s, dr, dc) {
  const { n } = s;
  s.cursor = { r: Math.min(n - 1, Math.max(0, s.cursor.r + dr)), c: Math.min(n - 1, Math.max(0, s.cursor.c + dc)) };
  s.cursorMark.setAttribute("x", n - s.cursor.c - 1);
  s.cursorMark.setAttribute("y", s.cursor.r);
}
