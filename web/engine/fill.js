// Filling the free cells: the decoys on easy and medium, then letters drawn as the level says, none
// of which completes a reading of a listed word; and the fillings of a placement until one passes
// the test of every word read once.
import { rnd, shuffle } from "./random.js";
import { DIRS, LEVELS } from "./levels.js";
import { readingIndex, floorsFor, completes } from "./readings.js";
import { attemptSpace } from "./space.js";
import { repeatedCodes } from "./count.js";

// The general filler pool, 87 base letters; a letter's number of copies is its weight.
export const ABC = [[8, "וי"], [6, "הלמ"], [5, "אנרשת"], [4, "ב"], [3, "דכע"], [2, "גחטספצק"], [1, "ז"]]
  .map(([weight, letters]) => [...letters].map((l) => l.repeat(weight)).join(""))
  .join("");

// The rows of the flat n×n grid `cells` (letter codes, 0 = empty): "" or a letter per cell.
export function gridOf(cells, n) {
  const g = [];
  for (let r = 0; r < n; r++) {
    const row = new Array(n);
    for (let c = 0; c < n; c++) {
      const cell = cells[r * n + c];
      row[c] = cell === 0 ? "" : String.fromCharCode(cell);
    }
    g.push(row);
  }
  return g;
}

// Hard only: for each word of 4 or more letters, a prefix of (length - 1) or (length - 2) letters
// written in up to 30 random tries where all its cells are inside and empty, on the flat n×n grid
// `cells` (letter codes, 0 = empty; changed in place). A prefix whose letters would complete a
// reading of a listed word (ix: their readingIndex), with the letters around it or on its own, is
// taken back and the try counts as failed: a decoy misleads, it never shows a word a second time.
export function addDecoys(random, cells, n, words, ix) {
  for (const word of words) {
    const len = word.letters.length;
    if (len < 4) continue;
    const m = random() < 0.5 ? len - 1 : len - 2;
    for (let t = 0; t < 30; t++) {
      const [dr, dc] = DIRS.hard[rnd(random, 8)];
      const r = rnd(random, n);
      const c = rnd(random, n);
      const er = r + dr * (m - 1);
      const ec = c + dc * (m - 1);
      if (er < 0 || er >= n || ec < 0 || ec >= n) continue;
      const step = dr * n + dc;
      let empty = true;
      for (let k = 0, at = r * n + c; k < m && empty; k++, at += step) empty = cells[at] === 0;
      if (!empty) continue;
      let k = 0;
      for (let at = r * n + c; k < m; k++, at += step) {
        const code = word.letters[k].charCodeAt(0);
        if (completes(cells, n, at, ix, code, -1, 0, 0)) break;
        cells[at] = code;
      }
      if (k === m) break;
      for (let j = 0, at = r * n + c; j < k; j++, at += step) cells[at] = 0;
    }
  }
}

// The code of a cell outside the board's shape in fill's and addDecoys' cells.
export const OFF_SHAPE = 1;

// A filled copy of the working grid b.g (which stays unchanged); on a shaped board (b.mask) only
// the shape's cells. The empty cells are filled in a
// random order. Each letter is drawn as the level says (with its share `mix` from the words' own
// letters, else from the pool); a letter that would complete a reading of a listed word through
// its cell is drawn again, and if that one does too, the letter is drawn, with the same share,
// from the letters that complete none. So no filling adds a reading of a word: the finished grid
// reads each word as often as the placed letters and the decoys do. Only when every letter would
// complete one (never seen) does the cell keep its first draw, and the test after the filling
// finds it. The filled grid's letter codes stay in the attempt space of its size (repeatedCodes).
export function fill(random, b, words, level, finals) {
  const own = words.map((w) => w.letters.join("")).join("");
  const pool = finals ? ABC + "ךםןףץ" : ABC;
  const mix = LEVELS[level].mix;
  const n = b.g.length;
  const ix = readingIndex(words, Infinity);
  const g = b.g.map((row) => row.slice());
  // The same grid as letter codes (0 = empty), for the looks, and the order of the empty cells: in
  // the attempt space of this size, which the attempts have done with.
  const { cells, order } = attemptSpace(n);
  for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) cells[r * n + c] = g[r][c] === "" ? 0 : g[r][c].charCodeAt(0);
  // Cells outside a shape hold OFF_SHAPE: not empty, so nothing is written there, and no letter.
  if (b.mask) for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) if (b.mask[r][c] === "0") cells[r * n + c] = OFF_SHAPE;
  if (LEVELS[level].decoys) {
    addDecoys(random, cells, n, words, ix);
    for (let r = 0; r < n; r++) {
      for (let c = 0; c < n; c++) if (g[r][c] === "" && cells[r * n + c] > OFF_SHAPE) g[r][c] = String.fromCharCode(cells[r * n + c]);
    }
  }
  let free = 0;
  for (let at = 0; at < n * n; at++) if (cells[at] === 0) order[free++] = at;
  shuffle(random, order.subarray(0, free));
  const draw = () => (random() < mix ? own[rnd(random, own.length)] : pool[rnd(random, pool.length)]);
  // Whether `letter` in cell `at` would complete a reading.
  const reads = (at, letter) => completes(cells, n, at, ix, letter.charCodeAt(0), -1, 0, 0);
  // One of the letters of `from` (drawn by position, so by weight) not in `banned` (bits by the
  // letter's number, 0 to 26).
  const bit = (letter) => 1 << (letter.charCodeAt(0) - 0x5d0);
  const drawFrom = (from, banned) => {
    let m = 0;
    for (let i = 0; i < from.length; i++) if ((banned & bit(from[i])) === 0) m++;
    if (m === 0) return null;
    let left = rnd(random, m);
    for (let i = 0; i < from.length; i++) if ((banned & bit(from[i])) === 0 && left-- === 0) return from[i];
    return null;
  };
  for (let i = 0; i < free; i++) {
    const at = order[i];
    let letter = draw();
    if (reads(at, letter)) {
      const again = draw();
      if (!reads(at, again)) {
        letter = again;
      } else {
        let banned = 0;
        for (let l = 0; l < 27; l++) if (reads(at, String.fromCharCode(0x5d0 + l))) banned |= 1 << l;
        const [first, second] = random() < mix ? [own, pool] : [pool, own];
        letter = drawFrom(first, banned) ?? drawFrom(second, banned) ?? letter;
      }
    }
    cells[at] = letter.charCodeAt(0);
    g[Math.floor(at / n)][at % n] = letter;
  }
  return g;
}

// The filled grid of a placement: up to 40 fillings until one passes the uniqueness test; when
// none does, the one with the fewest words read too often. { grid, tested, repeated (the shown
// texts of the words read too often on it) }. A filling adds no reading (see fill), so the first
// one passes unless some cell had no letter to take.
export function fillTested(random, b, words, level, finals) {
  const floors = floorsFor(words);
  let best = null;
  for (let i = 0; i < 40; i++) {
    const grid = fill(random, b, words, level, finals);
    const repeated = repeatedCodes(grid.length, words, floors);
    if (repeated.length === 0) return { grid, tested: true, repeated };
    if (best === null || repeated.length < best.repeated.length) best = { grid, tested: false, repeated };
  }
  return best;
}
