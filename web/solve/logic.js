// Solving a puzzle on a screen, without the screen: the line a selection snaps to, which word it
// reads, what is found so far, and the message's letters in reading order.
//
// Pure: it declares only functions and const tables, touches no page and runs nothing at load. The
// studio page and the saved solving page both use it.
import { FINALS } from "../engine/words.js";

// The eight steps (dr, dc) a word can run in, counter-clockwise from "right to left along a row"
// (column 0 stands on the right, so dc = +1 runs leftwards on the screen).
const SOLVE_DIRS = [[0, 1], [-1, 1], [-1, 0], [-1, -1], [0, -1], [1, -1], [1, 0], [1, 1]];

// The grid letters of a text: Hebrew letters and Latin capitals only, finals folded.
export function solveFold(text) {
  return String(text).replace(/[^\u05D0-\u05EAA-Z]/g, "").replace(/[ךםןףץ]/g, (f) => FINALS[f]);
}

// A selection from the cell `start` ({ r, c }) towards a point `at` ({ y, x }) in cell units, y down
// from the board's top and x leftwards from its right edge (so x grows with the column): the
// nearest of the eight directions and as many cells as the point reaches along it.
// -> { r, c, dr, dc, n }, n >= 1; its far end may lie outside the board.
export function snapLine(start, at) {
  const dy = at.y - (start.r + 0.5);
  const dx = at.x - (start.c + 0.5);
  if (Math.abs(dy) < 0.5 && Math.abs(dx) < 0.5) return { r: start.r, c: start.c, dr: 0, dc: 0, n: 1 };
  const eighth = Math.round(Math.atan2(-dy, dx) / (Math.PI / 4));
  const [dr, dc] = SOLVE_DIRS[(eighth + 8) % 8];
  // The length along the direction, in steps: the projection over one step's length.
  const steps = Math.round((dy * dr + dx * dc) / (dr * dr + dc * dc));
  if (steps < 1) return { r: start.r, c: start.c, dr: 0, dc: 0, n: 1 };
  return { r: start.r, c: start.c, dr, dc, n: steps + 1 };
}

function lineCells(line) {
  const cells = [];
  for (let k = 0; k < line.n; k++) cells.push({ r: line.r + k * line.dr, c: line.c + k * line.dc });
  return cells;
}

// Whether every cell of the line lies on a board of n rows.
export function lineInside(line, n) {
  const last = line.n - 1;
  const inside = (r, c) => r >= 0 && c >= 0 && r < n && c < n;
  return inside(line.r, line.c) && inside(line.r + last * line.dr, line.c + last * line.dc);
}

export function lineLetters(grid, line) {
  return lineCells(line).map(({ r, c }) => grid[r][c]).join("");
}

// The folded letters along a placed word, or "" when the place leaves the board.
function placeLetters(p, place) {
  return lineInside(place, p.grid.length) ? solveFold(lineLetters(p.grid, place)) : "";
}

// The place of each word: words[i] -> an index into places whose letters are the word's, or -1.
// The record keeps no order between the two lists (the word list is sorted), so they are paired
// by their letters, each place used once.
export function wordPlaces(p) {
  const places = p.places || [];
  const letters = places.map((place) => placeLetters(p, place));
  const used = new Set();
  return (p.words || []).map((word) => {
    const want = solveFold(word);
    const reversed = [...want].reverse().join("");
    for (let i = 0; i < places.length; i++) {
      if (!used.has(i) && want.length > 1 && (letters[i] === want || letters[i] === reversed)) {
        used.add(i);
        return i;
      }
    }
    return -1;
  });
}

// The word a selection reads, either way round, among those not yet found: its index, or -1.
// A line that leaves the board, or of one letter, reads nothing.
export function matchLine(p, line, found) {
  if (line.n < 2 || !lineInside(line, p.grid.length)) return -1;
  const read = solveFold(lineLetters(p.grid, line));
  const back = [...read].reverse().join("");
  const words = p.words || [];
  for (let i = 0; i < words.length; i++) {
    if (found.has(i)) continue;
    const want = solveFold(words[i]);
    if (want.length > 1 && (want === read || want === back)) return i;
  }
  return -1;
}

// The progress of one puzzle: the words found, each with the line it was found on, in the order
// found. { found: [{ w, r, c, dr, dc, n }] }
function solveProgress() {
  return { found: [] };
}

export function foundWords(progress) {
  return new Set(progress.found.map((f) => f.w));
}

// The cells no word covers, in reading order: rows from the top, each from column 0 (drawn on
// the right), on a shaped board only the shape's, as far as the hidden message goes: they spell
// it. A message shorter than the free cells takes the first of them; filler follows.
export function messageCells(p) {
  const cells = freeCells(p);
  const m = messageLength(p);
  return m > 0 && m < cells.length ? cells.slice(0, m) : cells;
}

// Whether the message is shorter than the free cells, so that filler follows it.
export function shortMessage(p) {
  const m = messageLength(p);
  return m > 0 && m < freeCells(p).length;
}

// The hidden message's letters: its Hebrew letters, one a cell.
export function messageLength(p) {
  return (String(p.message || "").match(/[\u05D0-\u05EA]/g) || []).length;
}

function freeCells(p) {
  const n = p.grid.length;
  const covered = new Set();
  for (const place of p.places || []) {
    if (!lineInside(place, n)) continue;
    for (const { r, c } of lineCells(place)) covered.add(r * n + c);
  }
  const cells = [];
  const on = (r, c) => !p.mask || p.mask[r][c] === "1";
  for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) if (!covered.has(r * n + c) && on(r, c)) cells.push({ r, c });
  return cells;
}

// A short name of one puzzle's letters and words (FNV-1a, 32 bits, in hex), under which its
// progress is kept: another puzzle, or another version of a set, has another.
export function puzzleKey(p) {
  const text = JSON.stringify([p.grid, p.words || []]);
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    h ^= text.charCodeAt(i);
    h = Math.imul(h, 0x01000193) >>> 0;
  }
  return h.toString(16).padStart(8, "0");
}

// Progress as it was kept (a JSON text, or null) -> the progress, keeping only the words that the
// puzzle still reads on their lines; anything unreadable gives a fresh start.
export function readProgress(p, text) {
  const progress = solveProgress();
  let kept;
  try {
    kept = JSON.parse(text);
  } catch {
    return progress;
  }
  if (!kept || !Array.isArray(kept.found)) return progress;
  const seen = new Set();
  for (const f of kept.found) {
    if (!f || typeof f !== "object") continue;
    const line = { r: f.r, c: f.c, dr: f.dr, dc: f.dc, n: f.n };
    if (![line.r, line.c, line.dr, line.dc, line.n].every(Number.isInteger)) continue;
    if (Math.abs(line.dr) > 1 || Math.abs(line.dc) > 1 || (line.dr === 0 && line.dc === 0)) continue;
    const w = matchLine(p, line, seen);
    if (w !== f.w) continue;
    seen.add(w);
    progress.found.push({ w, ...line });
  }
  return progress;
}
