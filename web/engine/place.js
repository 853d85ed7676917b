// Placing the words on the board: one attempt (tryBuild), and the attempts of a placement, growing
// the board or dropping the last words when the words do not go in.
import { rnd, shuffle } from "./random.js";
import { DIRS } from "./levels.js";
import { readingIndex, floorsFor, completes, floorsOf } from "./readings.js";
import { attemptSpace } from "./space.js";
import { gridOf } from "./fill.js";
import { letterIndex, countCodes } from "./count.js";
import { shapeMask, shapeLines } from "./shapes.js";

// The longest words whose second readings in placed letters are kept away while placing (tryBuild).
export const SHORT = 4;

// One attempt to place every word (entries {show, letters}, in order) on an n×n grid:
// { g: rows of "" or a letter, places: [{r, c, dr, dc, n}] in placement order }, or null.
// For each word: shuffle the level's directions and take the first of the least used; the
// candidates are its legal starts, row by row and within a row by column, or when it has none the
// legal starts of every direction in the order of DIRS; with none at all the attempt fails. On hard,
// when some candidate overlaps, one draw below 0.6 keeps only the largest overlap; on easy only the
// candidates without overlap stay, when there are any. One of the rest is picked uniformly.
//
// A hard board takes hundreds of attempts, so the search works on the attempt space above: each
// row's starts are narrowed with the bit masks of the letters the word needs (letters are told apart
// by their code's low five bits, which separate א to ת; the cells confirm every start, so a clash of
// other letters changes nothing). It makes the same choices with the same draws of the random
// source, in the same order, as a plain search would.
//
// With `aim` (a whole number) the attempt must cross exactly that many letters: the sum of the
// overlaps is aim, or the attempt fails. Candidates that would overshoot are left out; while
// crossings are owed, a word whose first direction offers none looks in every direction, and takes
// a crossing (any overlap from 1 up) with a chance of 3 × owed / words left; otherwise it avoids
// them when it can.
//
// A word may not be read a second time in placed letters alone (two words side by side spelling a
// third, a short word across a crossing). For the short words (up to SHORT letters), which such
// chances meet often, a start that would make such a reading is set aside and the pick is drawn
// again from the rest: first among the candidates the rules above keep, then among all of them,
// then among those of every direction; when none is left the attempt fails. Until a start is set
// aside, the draws are those of the rules above. Longer words are read once the attempt is
// complete, which fails if one is read again: rare enough that looking at every start would cost
// more than the attempts it saves. Readings within a word's own cells (a word inside it) are no
// second reading of its making; they are the floor (floorsOf) of the word inside.
//
// With `partial` ({ reach, cells, places }, see placeWords), a failed attempt that placed more
// words than partial.reach, and on which none of those is read again, leaves them there: their
// number, a copy of the cells and their placements. Nothing else changes, draws included.
export function tryBuild(random, words, n, level, aim, lines, partial) {
  const dirs = DIRS[level];
  const nd = dirs.length;
  const ix = readingIndex(words, SHORT);
  const { cells, empty, rows, cands, index } = attemptSpace(n, lines);
  const used = new Int32Array(nd); // words placed in each direction, by index into dirs
  const order = new Int32Array(nd);
  const places = [];
  let count = 0; // candidates gathered
  let best = 0; // the largest overlap among them
  let zeros = 0; // how many of them have no overlap
  let longest = 0;
  for (const word of words) longest = Math.max(longest, word.letters.length);
  const code = new Uint16Array(longest); // the letter codes of the word being placed
  const base = new Int32Array(longest); // for each of its letters, where that letter's masks begin in rows
  const fresh = new Uint8Array(longest); // for each of its letters, whether its cell was empty
  let len = 0; // its length
  let most = 0; // the largest overlap allowed
  let crossed = 0; // overlaps so far

  // Gathers every legal start of the word in direction di, row by row and within a row by column:
  // the end cell inside the grid, no different letter in the way, and not every cell already holding
  // the word's letter. The masks narrow a row's starts to those where each letter may go (column
  // c + k·dc of row r + k·dr, for the k-th letter); the cells then confirm them and give the overlap.
  function collect(di) {
    const span = len - 1;
    const dr = dirs[di][0];
    const dc = dirs[di][1];
    const step = dr * n + dc;
    const c0 = dc < 0 ? span : 0;
    const c1 = dc > 0 ? n - 1 - span : n - 1;
    const inside = ((1 << (c1 + 1)) - 1) & ~((1 << c0) - 1); // the columns c0 to c1
    const r0 = dr < 0 ? span : 0;
    const r1 = dr > 0 ? n - 1 - span : n - 1;
    if (c0 > c1 || r0 > r1) return; // longer than the grid in this direction
    for (let r = r0; r <= r1; r++) {
      let starts = inside;
      if (dc > 0) {
        for (let k = 0, rr = r; k < len && starts !== 0; k++, rr += dr) starts &= (empty[rr] | rows[base[k] + rr]) >>> k;
      } else if (dc < 0) {
        for (let k = 0, rr = r; k < len && starts !== 0; k++, rr += dr) starts &= (empty[rr] | rows[base[k] + rr]) << k;
      } else {
        for (let k = 0, rr = r; k < len && starts !== 0; k++, rr += dr) starts &= empty[rr] | rows[base[k] + rr];
      }
      while (starts !== 0) {
        const bit = starts & -starts;
        starts ^= bit;
        const start = r * n + (31 - Math.clz32(bit));
        let overlap = 0;
        let k = 0;
        for (let at = start; k < len; k++, at += step) {
          const cell = cells[at];
          if (cell === 0) continue;
          if (cell !== code[k]) break;
          overlap++;
        }
        if (k < len || overlap === len || overlap > most) continue;
        cands[count++] = (start * 8 + di) * 32 + overlap;
        if (overlap > best) best = overlap;
        else if (overlap === 0) zeros++;
      }
    }
  }

  // The index of a candidate drawn uniformly among those that `keep` allows and are not set aside,
  // or -1 when there is none. With nothing set aside its draws are those of the plain pick.
  function choose(keep, aside) {
    if (keep === -1 && aside === 0) return rnd(random, count);
    let m = 0;
    for (let i = 0; i < count; i++) if (allowed(cands[i], keep)) m++;
    if (m === 0) return -1;
    let left = rnd(random, m);
    for (let i = 0; i < count; i++) if (allowed(cands[i], keep) && left-- === 0) return i;
    return -1;
  }

  // Whether candidate `cand` (not set aside) is one that `keep` allows.
  function allowed(cand, keep) {
    if (cand < 0) return false;
    const o = cand & 31;
    return keep === -1 || (keep === -2 ? o > 0 : o === keep);
  }

  // Whether laying the word at candidate `cand` would let a word be read a second time: a reading
  // through one of the cells it fills, of any listed word, beyond the word's own cells. The cells
  // are written for the look and cleared again.
  function readsAgain(cand) {
    const di = (cand >> 5) & 7;
    const step = dirs[di][0] * n + dirs[di][1];
    const at0 = cand >> 8;
    for (let k = 0, at = at0; k < len; k++, at += step) {
      fresh[k] = cells[at] === 0 ? 1 : 0;
      cells[at] = code[k];
    }
    let again = false;
    for (let k = 0, at = at0; k < len && !again; k++, at += step) {
      if (fresh[k] === 1) again = completes(cells, n, at, ix, code[k], di, k, len);
    }
    for (let k = 0, at = at0; k < len; k++, at += step) if (fresh[k] === 1) cells[at] = 0;
    return again;
  }

  // The attempt has failed with `placed` words on the board: they are kept in `partial` when they
  // are more than it holds and none of them is read again.
  function failed(placed) {
    if (partial === undefined || placed <= partial.reach) return null;
    const kept = words.slice(0, placed);
    if (longest > SHORT && longReadAgain(cells, n, kept, floorsOf(kept), index, code)) return null;
    partial.reach = placed;
    partial.cells = cells.slice();
    partial.places = places;
    return null;
  }

  for (let wi = 0; wi < words.length; wi++) {
    const w = words[wi].letters;
    len = w.length;
    most = aim === undefined ? len : aim - crossed;
    for (let k = 0; k < len; k++) {
      code[k] = w[k].charCodeAt(0);
      base[k] = (code[k] & 31) * n;
    }
    // One direction: a random one among the least used (shuffle, then the first of the least used,
    // as a stable sort by usage would put it).
    for (let i = 0; i < nd; i++) order[i] = i;
    shuffle(random, order);
    let first = order[0];
    for (let i = 1; i < nd; i++) if (used[order[i]] < used[first]) first = order[i];
    count = 0;
    best = 0;
    zeros = 0;
    collect(first);
    // None there: every direction of the level, in the order of DIRS (the first one adds nothing).
    // When aiming, also when crossings are owed and none is there.
    let all = false; // whether every direction has been gathered
    if (count === 0 || (aim !== undefined && best === 0 && most > 0)) {
      for (let di = 0; di < nd; di++) if (di !== first) collect(di);
      all = true;
    }
    if (count === 0) return failed(wi);
    // Which overlap the choice is limited to, or -1 for any, or -2 for any from 1 up.
    let keep = -1;
    if (aim === undefined) {
      if (level === "hard" && best > 0 && random() < 0.6) keep = best;
      if (level === "easy" && zeros > 0) keep = 0;
    } else if (best > 0 && (zeros === 0 || random() * (words.length - wi) < 3 * most)) {
      keep = zeros === 0 ? -1 : -2;
    } else {
      keep = 0;
    }
    let aside = 0; // candidates set aside (marked -1)
    let pick = -1;
    while (pick < 0) {
      const i = choose(keep, aside);
      if (i < 0) {
        if (keep !== -1) {
          keep = -1;
        } else if (!all) {
          for (let di = 0; di < nd; di++) if (di !== first) collect(di);
          all = true;
        } else {
          return failed(wi);
        }
        continue;
      }
      if (ix.codes.length > 0 && readsAgain(cands[i])) {
        cands[i] = -1;
        aside++;
      } else {
        pick = cands[i];
      }
    }
    const di = (pick >> 5) & 7;
    const start = pick >> 8;
    const [dr, dc] = dirs[di];
    const r = Math.floor(start / n);
    const c = start % n;
    for (let k = 0; k < len; k++) {
      const rr = r + dr * k;
      const cc = c + dc * k;
      cells[rr * n + cc] = code[k];
      empty[rr] &= ~(1 << cc);
      rows[(code[k] & 31) * n + rr] |= 1 << cc;
    }
    places.push({ r, c, dr, dc, n: len });
    used[di]++;
    crossed += pick & 31;
  }
  if (aim !== undefined && crossed !== aim) return null;
  if (longest > SHORT && longReadAgain(cells, n, words, floorsFor(words), index, code)) return null;
  return { g: gridOf(cells, n), places };
}

// Whether a word longer than SHORT is read more often than its floor in the flat n×n grid `cells`
// of an attempt (index: the attempt space's letter index, which this fills; code: room for the
// longest word's letter codes).
function longReadAgain(cells, n, words, floors, index, code) {
  letterIndex(cells, index.from, index.at, index.next);
  for (let i = 0; i < words.length; i++) {
    const w = words[i].letters;
    if (w.length <= SHORT) continue;
    for (let k = 0; k < w.length; k++) code[k] = w[k].charCodeAt(0);
    if (countCodes(cells, n, code.subarray(0, w.length), floors[i] + 1, index.from, index.at) > floors[i]) return true;
  }
  return false;
}

// Places the words on n×n in up to 25 attempts; when they all fail, the board grows (while `grow`
// and n < 22), or else words are dropped from the end, the shortest (at most `drops` in all, keeping
// two), and the attempts start again. { b (tryBuild's result, null on failure), n, words (those
// placed), dropped (shows, in order) }.
//
// Where words are dropped, the failed attempts tell how many of them the board holds: `partial`
// keeps the most words one of them placed (`reach`) and their board. When that is one word short,
// that board is taken. Otherwise the words beyond reach + 1 + DROP_SLACK go at once: on a full
// board an attempt fails at much the same word whatever follows it, so the lists in between,
// which attempts never came near, would only be tried in vain.
export function placeWords(random, words, n, level, grow, drops, shape) {
  const dropped = [];
  let b = null;
  let partial;
  let mask = null;
  for (;;) {
    mask = shape ? shapeMask(shape, n) : null;
    const lines = mask === null ? undefined : shapeLines(mask, n);
    const growing = grow && n < 22;
    if (!growing && drops > 0 && partial === undefined) partial = { reach: 0, cells: null, places: null };
    for (let attempt = 0; attempt < 25 && b === null; attempt++) b = tryBuild(random, words, n, level, undefined, lines, partial);
    if (b !== null) break;
    if (growing) {
      n++;
      continue;
    }
    const least = Math.max(2, words.length - drops + dropped.length);
    if (least >= words.length) break;
    const keep = Math.max(least, Math.min(words.length - 1, partial.reach + 1 + DROP_SLACK));
    for (let i = words.length - 1; i >= keep; i--) dropped.push(words[i].show);
    words = words.slice(0, keep);
    if (partial.reach === keep) {
      b = { g: gridOf(partial.cells, n), places: partial.places };
      break;
    }
  }
  if (b !== null && mask !== null) b.mask = mask;
  return { b, n, words, dropped };
}

// A size of the list above n (up to 22, its largest and where an automatic board stops growing)
// that holds all the words, or 0: one above the first where a placement of them all succeeds,
// since on that first size a build still drops a word about half the time.
export function holdingSize(random, words, n, level, shape) {
  for (let m = n + 1; m <= 22; m++) {
    if (placeWords(random, words, m, level, false, 0, shape).b !== null) return Math.min(22, m + 1);
  }
  return 0;
}

// How many words more than the most a failed attempt placed, beyond the next one, are still tried
// when words are dropped: how far an attempt gets varies, and a list a few words longer than any
// attempt placed may still go in. With 3, lists of short words, whose attempts vary most, keep as
// many words as when every length was tried.
const DROP_SLACK = 3;
