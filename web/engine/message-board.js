// The hidden message's boards: the free cells, read in order, spell the message's letters.
//
// It declares only functions and const tables and does nothing at load time. makeSet (sets.js)
// calls messageBuild and messageBoard; all randomness comes from the source they are handed.
//
// Reading order is the sheet's: rows from top to bottom, each from column 0 (drawn on the right);
// on a shaped board only the shape's cells are read, the others are skipped.
// A board aims its placement at the crossings that leave as many free cells as the message has
// letters (tryBuild's `aim`), writes the message into them, and then moves words until every word
// can be read exactly once: the free cells' letters depend on where every word lies, so the
// uniqueness test cannot be passed by filling again, as a puzzle without a message does.
import { DIRS } from "./levels.js";
import { rnd } from "./random.js";
import { tryBuild } from "./place.js";
import { floorsFor } from "./readings.js";
import { repeatedWords, letterIndex, countCodes } from "./count.js";
import { OFF_SHAPE, ABC } from "./fill.js";
import { messageSizes } from "./message.js";
import { shapeMask, shapeLines, shapeCells } from "./shapes.js";

// The sizes a message of m letters is tried on, from messageSizes' table: those that fit it, the
// one whose length range puts m nearest its middle first.
export function sizesFor(table, m) {
  const off = (x) => Math.abs(m - (x.lo + x.hi) / 2) / (x.hi - x.lo + 1);
  return table.filter((x) => x.lo <= m && m <= x.hi).sort((a, b) => off(a) - off(b));
}

// The sizes a message of m letters shorter than every exact fit is tried on: those with more free
// cells than it, the fewest first, so that the least filler follows it.
export function shortSizesFor(table, m) {
  return table.filter((x) => m < x.lo).sort((a, b) => a.lo - b.lo);
}

// One message board for the words on a level, on the first size of sizesFor that gives one, or for
// a shorter message on the first of shortSizesFor: messageBoard's or shortMessageBoard's result, or
// null.
export function messageBuild(random, words, level, size, letters, shape) {
  const table = messageSizes(words, level, size, shape);
  for (const x of sizesFor(table, letters.length)) {
    const b = messageBoard(random, words, x.n, level, letters, shape);
    if (b !== null) return b;
  }
  for (const x of shortSizesFor(table, letters.length)) {
    const b = shortMessageBoard(random, words, x.n, level, letters, shape, x.lo);
    if (b !== null) return b;
  }
  return null;
}

// The most message letters side by side in a row that a board shows, where it can be helped.
const MESSAGE_RUN = 4;

// A board of size n with `free` free cells, more than the message has letters: the message takes
// the first free cells in reading order and filler letters from the general pool the rest, and the
// board is settled as an exact one is, so that no filler letter completes a listed word and every
// word is read exactly once. Of a few such boards the first whose rows show at most MESSAGE_RUN
// message letters side by side is taken, else the one with the shortest such run.
// { g, places, tested, repeated, mask } as messageBoard gives, or null.
export function shortMessageBoard(random, words, n, level, letters, shape, free) {
  if (letters.length >= free) return null;
  let best = null;
  for (let t = 0; t < SHORT_TRIES; t++) {
    let filler = "";
    while (letters.length + filler.length < free) filler += ABC[rnd(random, ABC.length)];
    const b = messageBoard(random, words, n, level, letters + filler, shape);
    if (b === null) return best;
    const run = messageRun(b, letters.length);
    if (best === null || (b.tested && !best.b.tested) || (b.tested === best.b.tested && run < best.run)) best = { b, run };
    if (best.b.tested && best.run <= MESSAGE_RUN) break;
  }
  return best === null ? null : best.b;
}

// Boards a short message is tried on before the shortest run of its letters is taken.
const SHORT_TRIES = 12;

// The longest run of the first m free cells, side by side in one row, on board b.
function messageRun(b, m) {
  const n = b.g.length;
  const covered = new Uint8Array(n * n);
  for (const p of b.places) for (let k = 0; k < p.n; k++) covered[(p.r + p.dr * k) * n + p.c + p.dc * k] = 1;
  let most = 0;
  let left = m;
  for (let r = 0; r < n && left > 0; r++) {
    for (let c = 0, run = 0; c < n && left > 0; c++) {
      const free = !covered[r * n + c] && b.g[r][c] !== "";
      if (free) left--;
      run = free ? run + 1 : 0;
      most = Math.max(most, run);
    }
  }
  return most;
}

// One board of size n whose free cells spell `letters` (a string), for the words (longest first):
// { g, places, tested, repeated } with every word read exactly once (tested true, repeated empty),
// or, when no try got there, the board whose words were read the fewest extra times (tested false,
// repeated: the shown texts of the words read too often); null when no placement crossed in
// exactly the cells needed. Words inside others are read as often as that makes them (floorsOf).
export function messageBoard(random, words, n, level, letters, shape) {
  let total = 0;
  for (const w of words) total += w.letters.length;
  const mask = shape ? shapeMask(shape, n) : null;
  const lines = mask === null ? undefined : shapeLines(mask, n);
  const aim = total + letters.length - shapeCells(mask, n);
  if (aim < 0) return null;
  const codes = words.map((w) => Uint16Array.from(w.letters, (l) => l.charCodeAt(0)));
  const floor = floorsFor(words);
  const msg = Uint16Array.from(letters, (l) => l.charCodeAt(0));
  let best = null;
  for (let t = 0, settled = 0; t < PLACEMENTS && settled < SETTLES; t++) {
    const b = tryBuild(random, words, n, level, aim, lines);
    if (b === null) continue;
    b.mask = mask;
    settled++;
    const found = settle(random, b, codes, n, DIRS[level], msg, floor, REPAIRS);
    if (best === null || found.extra < best.extra) best = found;
    if (found.extra === 0) break;
  }
  if (best === null) return null;
  const g = [];
  for (let r = 0; r < n; r++) {
    g.push(Array.from(best.g.subarray(r * n, r * n + n), (x) => (x === OFF_SHAPE ? "" : String.fromCharCode(x))));
  }
  const repeated = best.extra === 0 ? [] : repeatedWords(g, words, floor);
  return { g, places: best.places, tested: repeated.length === 0, repeated, mask };
}

// The work of one board: placements tried at most, placements settled at most, and the moves
// each settled placement tries before the next one is taken.
const PLACEMENTS = 200;
const SETTLES = 20;
const REPAIRS = 250;

// Writes the message into the free cells (0) of the working cells `work`, giving g (both n×n, flat).
function writeMessage(work, g, msg) {
  let i = 0;
  for (let at = 0; at < work.length; at++) g[at] = work[at] === 0 ? msg[i++] : work[at];
}

// Readings beyond the floor, summed over the words (each counted up to 8 beyond, which tells the
// search when it gets closer); `counts` gets each word's count. The words are longest first, and
// are counted from the shortest, the likeliest to be read again; counting stops once the sum passes
// `limit` (a move that makes things worse is known early; the counts are then partial).
function extraReadings(g, n, codes, floor, counts, limit, index) {
  letterIndex(g, index.from, index.at, index.next);
  let extra = 0;
  for (let i = codes.length - 1; i >= 0 && extra <= limit; i--) {
    counts[i] = countCodes(g, n, codes[i], floor[i] + 8, index.from, index.at);
    extra += counts[i] - floor[i];
  }
  return extra;
}

// Whether the letters w fit from cell `at` in steps of `step` over exactly `shared` letters already
// there (and not wholly over them). The caller keeps the line inside the grid.
function fitsOver(work, n, w, at, step, shared) {
  let over = 0;
  for (let k = 0; k < w.length; k++, at += step) {
    const cell = work[at];
    if (cell === 0) continue;
    if (cell !== w[k] || ++over > shared) return false;
  }
  return over === shared && over < w.length;
}

// Local search from one placement: a word (any word, or now and then one read too often) is lifted
// and laid again elsewhere, in the level's directions, over as many letters already there as it
// covered before, so the number of free cells stays; the move is kept when the extra readings do
// not grow. Moving a word shifts the message only between its old and new cells, so the rest of
// the board keeps its letters. Measured: moving any word settles boards sooner than moving only
// the words read too often, and sooner than moving words only a short way.
function settle(random, b, codes, n, dirs, msg, floor, repairs) {
  const size = n * n;
  const work = new Uint16Array(size);
  const cover = new Uint8Array(size);
  const places = b.places.slice();
  // A cell outside the shape holds OFF_SHAPE: never free, and no word's letter.
  for (let r = 0; r < n; r++) {
    for (let c = 0; c < n; c++) {
      work[r * n + c] = b.mask && b.mask[r][c] === "0" ? OFF_SHAPE : b.g[r][c] === "" ? 0 : b.g[r][c].charCodeAt(0);
    }
  }
  for (const p of places) for (let k = 0; k < p.n; k++) cover[(p.r + p.dr * k) * n + p.c + p.dc * k]++;
  const g = new Uint16Array(size);
  const counts = new Int32Array(codes.length);
  const before = new Int32Array(codes.length);
  const spots = new Int32Array(size * 8);
  const index = { from: new Int32Array(33), at: new Int32Array(size), next: new Int32Array(32) };
  writeMessage(work, g, msg);
  let extra = extraReadings(g, n, codes, floor, counts, Infinity, index);
  // Lays word i at (r, c) in direction (dr, dc), or lifts it (by = -1).
  const lay = (i, p, by) => {
    const w = codes[i];
    const step = p.dr * n + p.dc;
    for (let k = 0, at = p.r * n + p.c; k < w.length; k++, at += step) {
      cover[at] += by;
      work[at] = cover[at] === 0 ? 0 : w[k];
    }
  };
  for (let round = 0; round < repairs && extra > 0; round++) {
    // The word to move: any, or one read too often.
    let i = rnd(random, codes.length);
    if (random() < 0.2) {
      let m = 0;
      for (let j = 0; j < codes.length; j++) if (counts[j] > floor[j]) m++;
      let left = rnd(random, m);
      for (let j = 0; j < codes.length; j++) if (counts[j] > floor[j] && left-- === 0) i = j;
    }
    const w = codes[i];
    const len = w.length;
    const old = places[i];
    lay(i, old, -1);
    let shared = 0;
    for (let k = 0, at = old.r * n + old.c; k < len; k++, at += old.dr * n + old.dc) shared += cover[at] > 0;
    // Another place over exactly `shared` letters already there: a few random draws, and when they
    // all miss, one of every such place.
    let spot = -1;
    for (let draw = 0; draw < 24 && spot < 0; draw++) {
      const di = rnd(random, dirs.length);
      const dr = dirs[di][0];
      const dc = dirs[di][1];
      const r = dr === 0 ? rnd(random, n) : (dr < 0 ? len - 1 : 0) + rnd(random, n - len + 1);
      const c = dc === 0 ? rnd(random, n) : (dc < 0 ? len - 1 : 0) + rnd(random, n - len + 1);
      const there = r === old.r && c === old.c && dr === old.dr && dc === old.dc;
      if (!there && fitsOver(work, n, w, r * n + c, dr * n + dc, shared)) spot = (r * n + c) * 8 + di;
    }
    if (spot < 0) {
      let count = 0;
      for (let di = 0; di < dirs.length; di++) {
        const dr = dirs[di][0];
        const dc = dirs[di][1];
        for (let r = dr < 0 ? len - 1 : 0; r <= (dr > 0 ? n - len : n - 1); r++) {
          for (let c = dc < 0 ? len - 1 : 0; c <= (dc > 0 ? n - len : n - 1); c++) {
            if (r === old.r && c === old.c && dr === old.dr && dc === old.dc) continue;
            if (fitsOver(work, n, w, r * n + c, dr * n + dc, shared)) spots[count++] = (r * n + c) * 8 + di;
          }
        }
      }
      if (count > 0) spot = spots[rnd(random, count)];
    }
    if (spot < 0) {
      lay(i, old, 1);
      continue;
    }
    const at = spot >> 3;
    const moved = { r: Math.floor(at / n), c: at % n, dr: dirs[spot & 7][0], dc: dirs[spot & 7][1], n: len };
    lay(i, moved, 1);
    before.set(counts);
    writeMessage(work, g, msg);
    const now = extraReadings(g, n, codes, floor, counts, extra, index);
    if (now <= extra) {
      places[i] = moved;
      extra = now;
      continue;
    }
    // Worse: put it back.
    lay(i, moved, -1);
    lay(i, old, 1);
    counts.set(before);
  }
  writeMessage(work, g, msg);
  return { g, places, extra };
}
