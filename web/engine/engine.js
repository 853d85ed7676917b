// Puzzle construction: board size, placement, filling, uniqueness test, the record.
//
// Pure: it declares only functions and const tables, touches no page and runs nothing at load. All
// randomness comes from the source that a build is handed, the first parameter of every function
// that draws (the studio page hands in the browser's own, unseeded; the tests and benchmarks a
// seeded one). The sentences for #levelHint are in HINTS. collect(di), the gathering of
// candidates, lives inside tryBuild.
import { SHAPES, shapeMask, shapeLines, longestLine, shapeSizeFor } from "./shapes.js";

// Directions (dr, dc) of each level, in this order; column 0 is drawn on the right, so dc = 1 reads
// right to left. The hard list is all eight; decoys and the uniqueness test use it on every level.
export const DIRS = {
  easy: [[0, 1], [1, 0]],
  medium: [[0, 1], [1, 0], [1, 1], [1, -1]],
  hard: [[0, 1], [1, 0], [1, 1], [1, -1], [0, -1], [-1, 0], [-1, -1], [-1, 1]],
};

// Per level: size factor k, added to the longest word for the size, share of filler drawn from the
// words (mix), decoys. The overlap preference (easy: avoid, hard: seek with p = 0.6) is in tryBuild.
export const LEVELS = {
  easy: { k: 2.3, add: 0, mix: 0.15, decoys: false },
  medium: { k: 1.9, add: 0, mix: 0.4, decoys: false },
  hard: { k: 1.6, add: 1, mix: 0.7, decoys: true },
};

// The general filler pool, 87 base letters; a letter's number of copies is its weight.
export const ABC = [[8, "וי"], [6, "הלמ"], [5, "אנרשת"], [4, "ב"], [3, "דכע"], [2, "גחטספצק"], [1, "ז"]]
  .map(([weight, letters]) => [...letters].map((l) => l.repeat(weight)).join(""))
  .join("");

export const HINTS = {
  easy: "מילים רק מימין לשמאל ומלמעלה למטה. מתאים לילדים.",
  medium: "נוספים גם אלכסונים יורדים.",
  hard: "מילים בכל הכיוונים, גם הפוך ובאלכסון עולה, עם אותיות מטעות.",
};

// The warning sentences, word for word; for one word, in the singular. Each of the teacher's
// entries in a list stands in an isolate of its own (FSI … PDI), so that Latin letters, digits
// and punctuation in one keep their order and stay apart from the sentence and the next entry.
export const NOTE = {
  items: (shows) => shows.map((show) => "\u2068" + show + "\u2069").join(", "),
  short: (shows) => (shows.length === 1
    ? "מילה קצרה מדי (פחות משתי אותיות) לא נכנסה: "
    : "מילים קצרות מדי (פחות משתי אותיות) לא נכנסו: ") + NOTE.items(shows) + ".",
  extra: (count) => (count === 1
    ? "אפשר עד 40 מילים, ולכן המילה האחרונה לא נכנסה."
    : "אפשר עד 40 מילים, אז " + count + " המילים האחרונות לא נכנסו."),
  few: "צריך לפחות שתי מילים.",
  long: (shows) => (shows.length === 1 ? "לא נכנסה כי היא ארוכה מהלוח: " : "לא נכנסו כי הן ארוכות מהלוח: ") +
    NOTE.items(shows) + ". אפשר לבחור לוח גדול יותר.",
  drop: (show) => "המילה \"" + show + "\" לא נכנסה ללוח בגודל הזה.",
  // Words longer than every line of a shape at the chosen size; `fits` is the nearest size whose
  // shape holds them, or 0 when none does.
  shapeLong: (shows, shape, size, fits) => (shows.length === 1
    ? "המילה " + NOTE.items(shows) + " ארוכה מדי לצורה \"" + shape + "\" בגודל " + size + ", ולכן לא נכנסה."
    : "המילים " + NOTE.items(shows) + " ארוכות מדי לצורה \"" + shape + "\" בגודל " + size + ", ולכן לא נכנסו.") +
    (fits > 0 ? " בגודל " + fits + " על " + fits + " הצורה הזאת כבר מקבלת " + (shows.length === 1 ? "אותה." : "אותן.")
      : " גם בגודל הגדול ביותר הצורה הזאת לא מקבלת " + (shows.length === 1 ? "אותה" : "אותן") + ". אפשר לבחור צורה אחרת."),
  fail: "לא הצלחנו לבנות תפזורת. אפשר לבחור לוח גדול יותר או פחות מילים.",
  // A pair of words that no board can hold once each, said as soon as the words are read.
  inside: (show, other) => "המילה \"" + show + "\" נמצאת בתוך המילה \"" + other +
    "\", ולכן תופיע בלוח יותר מפעם אחת. כדי שכל מילה תופיע רק פעם אחת, הורידו אחת מהן.",
  insideBack: (show, other) => "המילה \"" + show + "\" נמצאת בתוך המילה \"" + other +
    "\" בקריאה הפוכה, ולכן תופיע בלוח יותר מפעם אחת. כדי שכל מילה תופיע רק פעם אחת, הורידו אחת מהן.",
  reversed: (show, other) => "המילה \"" + show + "\" היא המילה \"" + other +
    "\" בקריאה הפוכה, ולכן כל אחת מהן תופיע בלוח פעמיים. כדי שכל מילה תופיע רק פעם אחת, הורידו אחת מהן.",
  // A board on which some words can still be read more than once.
  twice: (shows) => (shows.length === 1
    ? "המילה \"" + shows[0] + "\" מופיעה בלוח יותר מפעם אחת: ערבבו מחדש או הורידו אותה מהרשימה."
    : "המילים " + shows.map((show) => "\"" + show + "\"").join(", ") +
      " מופיעות בלוח יותר מפעם אחת: ערבבו מחדש או הורידו אותן מהרשימה."),
};

// A whole number from 0 to k - 1.
export function rnd(random, k) {
  return Math.floor(random() * k);
}

// Fisher–Yates from the end, in place; returns a.
export function shuffle(random, a) {
  for (let i = a.length - 1; i > 0; i--) {
    const j = rnd(random, i + 1);
    const t = a[i];
    a[i] = a[j];
    a[j] = t;
  }
  return a;
}

// Step 8, automatic size: from the longest word's and the total letter count.
export function autoSize(longest, total, level) {
  const L = LEVELS[level];
  return Math.min(20, Math.max(8, longest + L.add, Math.ceil(Math.sqrt(total * L.k))));
}

// The automatic size on a shape: the square's, grown until the shape's own cells give the words
// the room the level gives them on a square, and one of its lines holds the longest word (at
// most 22, where placing grows no further).
export function startSize(words, total, level, shape) {
  const n = autoSize(words[0].letters.length, total, level);
  if (!shape || shapeMask(shape, n) === null) return n;
  const L = LEVELS[level];
  return shapeSizeFor(shape, n, words[0].letters.length + L.add, Math.ceil(total * L.k), DIRS[level]) || 22;
}

// The words' letters filed for finding the readings through one cell that holds a letter: each
// letter of each word (an item) is filed under itself and its neighbour in the word, so that a
// cell's letter and its neighbours on a line name the few items that could be read through it.
// Letters are numbered 0 to 26 (א to ת, by code point). A letter after the first is filed under
// (the letter before it, itself): key 27 × before + self; a first letter under (itself, the
// letter after it): key 729 + 27 × self + after.
//   codes   every word's letter codes, one word after another
//   place   for each of those letters, 65536 × its place in its word + the word's length
//   from    the items under key k are items[from[k]] to items[from[k + 1] - 1]
//   items   each an index into codes
// The index holds the words of at most `most` letters. One is made per list of words and `most`,
// and kept with the last list seen (the attempts of one placement, its filling and its test share
// it), beside the list's floors; it is good until another list is seen.
const KEYS = 2 * 27 * 27;
// What is kept of the last list of words seen: the attempts of a placement, its filling and its
// test all see the same list, one after another.
// The key tables of indexes no longer kept are kept in `spare` for the next ones: made by the
// thousand, they cost more to make than to clear.
const lastList = { words: null, floors: null, indexes: new Map(), spare: [] };
function listFacts(words) {
  if (lastList.words !== words) {
    lastList.words = words;
    lastList.floors = null;
    for (const ix of lastList.indexes.values()) if (ix.from.length === KEYS + 2) lastList.spare.push(ix.from);
    lastList.indexes.clear();
  }
  return lastList;
}
export function readingIndex(words, most) {
  const facts = listFacts(words);
  let ix = facts.indexes.get(most);
  if (ix !== undefined) return ix;
  let total = 0;
  for (const w of words) if (w.letters.length <= most) total += w.letters.length;
  const codes = new Uint16Array(total);
  const place = new Int32Array(total);
  const keys = new Int32Array(total);
  // from[k + 2] counts key k's items first; after the sums from[k + 1] is where they begin, and
  // filing moves it on to where key k + 1 begins.
  let from;
  if (total === 0) from = new Int32Array(1);
  else if (facts.spare.length > 0) from = facts.spare.pop().fill(0);
  else from = new Int32Array(KEYS + 2);
  for (let i = 0, at = 0; i < words.length; i++) {
    const w = words[i].letters;
    const L = w.length;
    if (L > most) continue;
    for (let k = 0; k < L; k++) codes[at + k] = w[k].charCodeAt(0);
    for (let k = 0; k < L; k++, at++) {
      place[at] = k * 65536 + L;
      const self = codes[at] - 0x5d0;
      keys[at] = k > 0 ? 27 * (codes[at - 1] - 0x5d0) + self : 729 + 27 * self + codes[at + 1] - 0x5d0;
      from[keys[at] + 2]++;
    }
  }
  const items = new Int32Array(total);
  if (total > 0) {
    for (let k = 2; k < KEYS + 2; k++) from[k] += from[k - 1];
    for (let x = 0; x < total; x++) items[from[keys[x] + 1]++] = x;
  }
  ix = { codes, place, from, items };
  facts.indexes.set(most, ix);
  return ix;
}

// The floors (floorsOf) of a list of words, made once per list.
export function floorsFor(words) {
  const facts = listFacts(words);
  if (facts.floors === null) facts.floors = floorsOf(words);
  return facts.floors;
}

// Whether the letter `code`, standing in cell `at` of the flat n×n grid `cells` (letter codes,
// 0 = empty), completes a reading of one of the indexed words through that cell: every other cell
// of the reading holds its letter. Readings that lie wholly within the line of `span` cells that
// passes through `at` in direction `skip` (an index into DIRS.hard), `at` being its cell number
// `pos`, are left out: a word's own cells, read as itself or as a word inside it. skip = -1 leaves
// out none. Only the items filed under the letter and its neighbours are tried.
function completes(cells, n, at, ix, code, skip, pos, span) {
  const { codes, place, from, items } = ix;
  if (codes.length === 0) return false;
  const r = Math.floor(at / n);
  const c = at - r * n;
  const self = code - 0x5d0;
  for (let d = 0; d < 8; d++) {
    const dr = STEPS[2 * d];
    const dc = STEPS[2 * d + 1];
    const step = dr * n + dc;
    const pr = r - dr;
    const pc = c - dc;
    const qr = r + dr;
    const qc = c + dc;
    const p = pr >= 0 && pr < n && pc >= 0 && pc < n ? cells[at - step] : 0;
    const q = qr >= 0 && qr < n && qc >= 0 && qc < n ? cells[at + step] : 0;
    if (p < 0x5d0 && q < 0x5d0) continue; // empty, or outside the board's shape
    // How far the line left out reaches from `at`, back and forward along d.
    let back = -1;
    let ahead = -1;
    if (skip >= 0) {
      if (d === skip) {
        back = pos;
        ahead = span - 1 - pos;
      } else if (d === (skip + 4) % 8) {
        back = span - 1 - pos;
        ahead = pos;
      }
    }
    // Readings with `at` after their first letter (the letter before it at p), then readings
    // that begin at `at` (the next letter at q).
    for (let kind = 0; kind < 2; kind++) {
      let key;
      if (kind === 0) {
        if (p < 0x5d0) continue;
        key = 27 * (p - 0x5d0) + self;
      } else {
        if (q < 0x5d0) continue;
        key = 729 + 27 * self + q - 0x5d0;
      }
      for (let i = from[key]; i < from[key + 1]; i++) {
        const item = items[i];
        const k = place[item] >> 16;
        const L = place[item] & 65535;
        const rest = L - 1 - k;
        if (k <= back && rest <= ahead) continue;
        const sr = r - dr * k;
        const sc = c - dc * k;
        const er = r + dr * rest;
        const ec = c + dc * rest;
        if (sr < 0 || sr >= n || sc < 0 || sc >= n || er < 0 || er >= n || ec < 0 || ec >= n) continue;
        const s = item - k;
        let j = 0;
        for (let a = at - step * k; j < L; j++, a += step) if (j !== k && cells[a] !== codes[s + j]) break;
        if (j === L) return true;
      }
    }
  }
  return false;
}

// DIRS.hard as one flat table: dr, dc of each direction in turn.
const STEPS = Int8Array.from(DIRS.hard.flat());

// The longest words whose second readings in placed letters are kept away while placing (tryBuild).
export const SHORT = 4;

// The working space of one attempt on an n×n grid (n is at most 22), cleared; kept between attempts,
// which come by the hundred on a crowded board:
//   cells  the letter code of each cell, row by row (0 = empty)
//   empty  for each row, a bit mask of its empty columns
//   rows   rows[(code & 31) * n + r]: the columns of row r that hold the letter with that code
//   cands  the candidates, each ((start cell * 8 + direction index) * 32 + overlap)
//   index  the cells by letter (letterIndex), for reading the long words once all are placed
//   order  the order in which fill fills the empty cells (fill borrows the space, cells too)
// With `lines` (shapeLines of a shaped board) only the shape's cells start empty; the others are
// neither empty nor hold a letter, so no start covers them.
const attemptSpaces = new Map();
function attemptSpace(n, lines) {
  let space = attemptSpaces.get(n);
  if (space === undefined) {
    space = {
      cells: new Uint16Array(n * n),
      empty: new Int32Array(n),
      rows: new Int32Array(32 * n),
      cands: new Int32Array(8 * n * n),
      index: { from: new Int32Array(33), at: new Int32Array(n * n), next: new Int32Array(32) },
      order: new Int32Array(n * n),
    };
    attemptSpaces.set(n, space);
  }
  space.cells.fill(0);
  if (lines) space.empty.set(lines);
  else space.empty.fill((1 << n) - 1);
  space.rows.fill(0);
  return space;
}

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

// The rows of the flat n×n grid `cells` (letter codes, 0 = empty): "" or a letter per cell.
function gridOf(cells, n) {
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

// How many times the letters w (an array or string of at least one letter) can be read in the
// square grid g, in any of the eight directions; a palindrome's occurrences are halved, since each
// is read from both ends. With `stop` > 0 the count stops there: the result is min(count, stop).
// Fast path of the plain definition (tests/web compares both): only cells holding w's first letter
// are tried, each direction's end cell is checked before its letters, and the scan ends once `stop`
// is reached. An index of cells by first letter measured no faster: the work is in the direction
// checks, not in the scan.
export function countIn(g, w, stop) {
  const n = g.length;
  const len = w.length;
  const last = len - 1;
  const first = w[0];
  let palindrome = true;
  for (let i = 0, j = last; i < j && palindrome; i++, j--) palindrome = w[i] === w[j];
  const cap = stop > 0 ? (palindrome ? 2 * stop : stop) : Infinity;
  const D = DIRS.hard;
  let count = 0;
  for (let r = 0; r < n; r++) {
    const row = g[r];
    for (let c = 0; c < n; c++) {
      if (row[c] !== first) continue;
      for (let d = 0; d < 8; d++) {
        const dr = D[d][0];
        const dc = D[d][1];
        const er = r + dr * last;
        const ec = c + dc * last;
        if (er < 0 || er >= n || ec < 0 || ec >= n) continue;
        let k = 1;
        while (k < len && g[r + dr * k][c + dc * k] === w[k]) k++;
        if (k === len && ++count >= cap) return stop;
      }
    }
  }
  return palindrome ? count / 2 : count;
}

// The cells of a flat grid by letter: cells at[from[k]] to at[from[k + 1] - 1] hold the letter whose
// code's low five bits are k (which tells א to ת apart).
export function letterIndex(g, from, at, next) {
  from.fill(0);
  for (let i = 0; i < g.length; i++) from[(g[i] & 31) + 1]++;
  for (let k = 1; k <= 32; k++) from[k] += from[k - 1];
  next.set(from.subarray(0, 32));
  for (let i = 0; i < g.length; i++) at[next[g[i] & 31]++] = i;
}

// countIn over a flat n×n grid of letter codes (0 = empty), trying only the cells that hold w's
// first letter; with `stop` > 0 the count stops there, as countIn's does.
export function countCodes(g, n, w, stop, from, at) {
  const len = w.length;
  const last = len - 1;
  const first = w[0] & 31;
  let palindrome = true;
  for (let i = 0, j = last; i < j && palindrome; i++, j--) palindrome = w[i] === w[j];
  const cap = palindrome ? 2 * stop : stop;
  const D = DIRS.hard;
  let count = 0;
  for (let x = from[first]; x < from[first + 1]; x++) {
    const cell = at[x];
    if (g[cell] !== w[0]) continue; // an empty cell (0) shares its bucket with נ
    const r = Math.floor(cell / n);
    const c = cell - r * n;
    for (let d = 0; d < 8; d++) {
      const dr = D[d][0];
      const dc = D[d][1];
      const er = r + dr * last;
      const ec = c + dc * last;
      if (er < 0 || er >= n || ec < 0 || ec >= n) continue;
      const step = dr * n + dc;
      let k = 1;
      for (let a = cell + step; k < len && g[a] === w[k]; a += step) k++;
      if (k === len && ++count >= cap) return stop;
    }
  }
  return palindrome ? count / 2 : count;
}

// The order of the word list: the Hebrew collation, as x.localeCompare(y, "he") gives it. One
// collator serves every build. Making the first one loads the collation data, tens of milliseconds
// in a fresh page, so the page may call this ahead of the first build.
const hebrew = { compare: null };
export function hebrewOrder() {
  if (hebrew.compare === null) hebrew.compare = new Intl.Collator("he").compare;
  return hebrew.compare;
}

// How many times w's letters stand inside the other words, read either way: those readings come
// with the words themselves, so no board can do without them.
// `texts`: the words' letters joined, in order, when the caller has them.
function insideOthers(w, words, texts) {
  const s = w.letters.join("");
  const back = w.letters.slice().reverse().join("");
  let count = 0;
  for (let j = 0; j < words.length; j++) {
    if (words[j] === w) continue;
    const t = texts ? texts[j] : words[j].letters.join("");
    if (t.length < s.length) continue;
    for (let i = t.indexOf(s); i >= 0; i = t.indexOf(s, i + 1)) count++;
    if (back !== s) for (let i = t.indexOf(back); i >= 0; i = t.indexOf(back, i + 1)) count++;
  }
  return count;
}

// For each word, how many times the best board reads it: once, and once more for each time it
// stands inside another word (pairNotes names those). Only a word as long as another or longer can
// hold it, so a list of words of one length needs no more than a look-up of each one reversed.
function floorsOf(words) {
  const texts = words.map((w) => w.letters.join(""));
  let shortest = Infinity;
  let longest = 0;
  for (const t of texts) {
    shortest = Math.min(shortest, t.length);
    longest = Math.max(longest, t.length);
  }
  if (shortest === longest) {
    const seen = new Set(texts);
    return words.map((w, i) => {
      const back = w.letters.slice().reverse().join("");
      return back !== texts[i] && seen.has(back) ? 2 : 1;
    });
  }
  return words.map((w) => 1 + insideOthers(w, words, texts));
}

// The uniqueness test: the shown texts of the words read more often than their floor, in order.
export function repeatedWords(g, words, floors) {
  const out = [];
  words.forEach((w, i) => {
    if (countIn(g, w.letters, floors[i] + 1) > floors[i]) out.push(w.show);
  });
  return out;
}

// repeatedWords of the grid that fill has just made, read from the letter codes it leaves in the
// attempt space (faster than reading the rows of strings).
function repeatedCodes(n, words, floors) {
  const { cells, index } = attemptSpaces.get(n);
  const { codes } = readingIndex(words, Infinity);
  letterIndex(cells, index.from, index.at, index.next);
  const out = [];
  for (let i = 0, s = 0; i < words.length; s += words[i].letters.length, i++) {
    const w = codes.subarray(s, s + words[i].letters.length);
    if (countCodes(cells, n, w, floors[i] + 1, index.from, index.at) > floors[i]) out.push(words[i].show);
  }
  return out;
}

// The notes on words that no board can show once each, from the list as read: a word inside
// another, forwards or backwards, or a word that is another read backwards. One note per pair.
export function pairNotes(list) {
  const notes = [];
  const text = list.map((w) => w.letters.join(""));
  const back = list.map((w) => w.letters.slice().reverse().join(""));
  list.forEach((w, i) => {
    list.forEach((v, j) => {
      if (i === j) return;
      if (text[j].length === text[i].length) {
        if (i < j && back[i] === text[j] && back[i] !== text[i]) notes.push(NOTE.reversed(w.show, v.show));
      } else if (text[j].includes(text[i])) {
        notes.push(NOTE.inside(w.show, v.show));
      } else if (text[j].includes(back[i])) {
        notes.push(NOTE.insideBack(w.show, v.show));
      }
    });
  });
  return notes;
}

// The notes on what the word reader left out (too short, more than 40), and on words that no board
// can show once each.
export function readNotes(read) {
  const notes = [];
  if (read.skipped.length > 0) notes.push(NOTE.short(read.skipped));
  if (read.extra > 0) notes.push(NOTE.extra(read.extra));
  notes.push(...pairNotes(read.list));
  return notes;
}

// The entries to place, longest first (a stable sort); on a fixed size the ones longer than the
// board are left out with a note. null when fewer than two remain.
export function placeable(list, size, notes, shape, level) {
  let words = list.slice().sort((a, b) => b.letters.length - a.letters.length);
  const mask = size > 0 && shape ? shapeMask(shape, size) : null;
  if (mask !== null) {
    // On a shape, the longest line of the shape in the level's directions is the limit.
    const dirs = DIRS[level] || DIRS.hard;
    const most = longestLine(mask, size, dirs);
    const long = words.filter((w) => w.letters.length > most);
    if (long.length > 0) {
      const label = SHAPES.find((s) => s[0] === shape)[1];
      notes.push(NOTE.shapeLong(long.map((w) => w.show), label, size,
        shapeSizeFor(shape, size + 1, long[0].letters.length, 0, dirs)));
      words = words.filter((w) => w.letters.length <= most);
      return words.length < 2 ? null : words;
    }
  }
  if (size > 0 && words[0].letters.length > size) {
    notes.push(NOTE.long(words.filter((w) => w.letters.length > size).map((w) => w.show)));
    words = words.filter((w) => w.letters.length <= size);
    if (words.length < 2) return null;
  }
  return words;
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

// How many words more than the most a failed attempt placed, beyond the next one, are still tried
// when words are dropped: how far an attempt gets varies, and a list a few words longer than any
// attempt placed may still go in. With 3, lists of short words, whose attempts vary most, keep as
// many words as when every length was tried.
const DROP_SLACK = 3;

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

// Steps 1 to 11 without the page: `read` is parseWords()'s result, `form` holds level, finals,
// size (0 = automatic), title, showList, solution. Returns { notes, puzzle (the record, or null on
// failure), placed (the word entries in placement order), tested (false when some word is read
// more often than its floor; a note names those words) }.
export function makePuzzle(random, read, form) {
  const { level, finals, size } = form;
  const notes = readNotes(read);
  const failed = () => ({ notes, puzzle: null, placed: [], tested: false });
  if (read.list.length < 2) {
    notes.push(NOTE.few);
    return failed();
  }
  const words = placeable(read.list, size, notes);
  if (words === null) return failed();
  let total = 0;
  for (const w of words) total += w.letters.length;
  const n = size > 0 ? size : startSize(words, total, level, form.shape);
  const placed = placeWords(random, words, n, level, size === 0, 40, form.shape);
  for (const show of placed.dropped) notes.push(NOTE.drop(show));
  if (placed.b === null) {
    notes.push(NOTE.fail);
    return failed();
  }
  const { grid, tested, repeated } = fillTested(random, placed.b, placed.words, level, finals);
  if (!tested) notes.push(NOTE.twice(repeated));
  const puzzle = {
    title: String(form.title).trim(),
    level,
    grid,
    words: placed.words.map((w) => w.show).sort(hebrewOrder()),
    places: placed.b.places,
    showList: form.showList,
    solution: form.solution,
  };
  if (placed.b.mask) puzzle.mask = placed.b.mask;
  return { notes, puzzle, placed: placed.words, tested };
}
