// Puzzle construction: board size, placement, filling, uniqueness test, the record.
//
// Pure: it declares only functions and const tables, touches no page and runs nothing at load; all
// randomness goes through Math.random (unseeded in the page; the Node tests seed it). The sentences
// for #levelHint are in HINTS. collect(di), the gathering of candidates, lives inside tryBuild.
// Takes:
// Gives: DIRS, LEVELS, ABC, HINTS, NOTE, rnd, shuffle, autoSize, attemptSpaces, attemptSpace, tryBuild,
// Gives: addDecoys, fill, countIn, hebrew, hebrewOrder, isUnique, readNotes, placeable,
// Gives: placeWords, fillTested, makePuzzle

// Directions (dr, dc) of each level, in this order; column 0 is drawn on the right, so dc = 1 reads
// right to left. The hard list is all eight; decoys and the uniqueness test use it on every level.
const DIRS = {
  easy: [[0, 1], [1, 0]],
  medium: [[0, 1], [1, 0], [1, 1], [1, -1]],
  hard: [[0, 1], [1, 0], [1, 1], [1, -1], [0, -1], [-1, 0], [-1, -1], [-1, 1]],
};

// Per level: size factor k, added to the longest word for the size, share of filler drawn from the
// words (mix), decoys. The overlap preference (easy: avoid, hard: seek with p = 0.6) is in tryBuild.
const LEVELS = {
  easy: { k: 2.3, add: 0, mix: 0.15, decoys: false },
  medium: { k: 1.9, add: 0, mix: 0.4, decoys: false },
  hard: { k: 1.6, add: 1, mix: 0.7, decoys: true },
};

// The general filler pool, 87 base letters; a letter's number of copies is its weight.
const ABC = [[8, "וי"], [6, "הלמ"], [5, "אנרשת"], [4, "ב"], [3, "דכע"], [2, "גחטספצק"], [1, "ז"]]
  .map(([weight, letters]) => [...letters].map((l) => l.repeat(weight)).join(""))
  .join("");

const HINTS = {
  easy: "מילים רק מימין לשמאל ומלמעלה למטה. מתאים לילדים.",
  medium: "נוספים גם אלכסונים יורדים.",
  hard: "מילים בכל הכיוונים, גם הפוך ובאלכסון עולה, עם אותיות מטעות.",
};

// The warning sentences, word for word; for one word, in the singular. Each of the teacher's
// entries in a list stands in an isolate of its own (FSI … PDI), so that Latin letters, digits
// and punctuation in one keep their order and stay apart from the sentence and the next entry.
const NOTE = {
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
  fail: "לא הצלחנו לבנות תפזורת. אפשר לבחור לוח גדול יותר או פחות מילים.",
};

// A whole number from 0 to k - 1.
function rnd(k) {
  return Math.floor(Math.random() * k);
}

// Fisher–Yates from the end, in place; returns a.
function shuffle(a) {
  for (let i = a.length - 1; i > 0; i--) {
    const j = rnd(i + 1);
    const t = a[i];
    a[i] = a[j];
    a[j] = t;
  }
  return a;
}

// Step 8, automatic size: from the longest word's and the total letter count.
function autoSize(longest, total, level) {
  const L = LEVELS[level];
  return Math.min(20, Math.max(8, longest + L.add, Math.ceil(Math.sqrt(total * L.k))));
}

// The working space of one attempt on an n×n grid (n is at most 22), cleared; kept between attempts,
// which come by the hundred on a crowded board:
//   cells  the letter code of each cell, row by row (0 = empty)
//   empty  for each row, a bit mask of its empty columns
//   rows   rows[(code & 31) * n + r]: the columns of row r that hold the letter with that code
//   cands  the candidates, each ((start cell * 8 + direction index) * 32 + overlap)
const attemptSpaces = new Map();
function attemptSpace(n) {
  let space = attemptSpaces.get(n);
  if (space === undefined) {
    space = {
      cells: new Uint16Array(n * n),
      empty: new Int32Array(n),
      rows: new Int32Array(32 * n),
      cands: new Int32Array(8 * n * n),
    };
    attemptSpaces.set(n, space);
  }
  space.cells.fill(0);
  space.empty.fill((1 << n) - 1);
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
// other letters changes nothing). It makes the same choices with the same draws of Math.random, in
// the same order, as a plain search would.
//
// With `aim` (a whole number) the attempt must cross exactly that many letters: the sum of the
// overlaps is aim, or the attempt fails. Candidates that would overshoot are left out; while
// crossings are owed, a word whose first direction offers none looks in every direction, and takes
// a crossing (any overlap from 1 up) with a chance of 3 × owed / words left; otherwise it avoids
// them when it can.
function tryBuild(words, n, level, aim) {
  const dirs = DIRS[level];
  const nd = dirs.length;
  const { cells, empty, rows, cands } = attemptSpace(n);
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
    shuffle(order);
    let first = order[0];
    for (let i = 1; i < nd; i++) if (used[order[i]] < used[first]) first = order[i];
    count = 0;
    best = 0;
    zeros = 0;
    collect(first);
    // None there: every direction of the level, in the order of DIRS (the first one adds nothing).
    // When aiming, also when crossings are owed and none is there.
    if (count === 0 || (aim !== undefined && best === 0 && most > 0)) {
      for (let di = 0; di < nd; di++) if (di !== first) collect(di);
    }
    if (count === 0) return null;
    // Which overlap the choice is limited to, or -1 for any, or -2 for any from 1 up.
    let keep = -1;
    if (aim === undefined) {
      if (level === "hard" && best > 0 && Math.random() < 0.6) keep = best;
      if (level === "easy" && zeros > 0) keep = 0;
    } else if (best > 0 && (zeros === 0 || Math.random() * (words.length - wi) < 3 * most)) {
      keep = zeros === 0 ? -1 : -2;
    } else {
      keep = 0;
    }
    let pick = 0;
    if (keep === -1) {
      pick = cands[rnd(count)];
    } else {
      const wanted = (o) => (keep === -2 ? o > 0 : o === keep);
      let m = 0;
      for (let i = 0; i < count; i++) if (wanted(cands[i] & 31)) m++;
      let left = rnd(m);
      for (let i = 0; i < count; i++) {
        if (!wanted(cands[i] & 31)) continue;
        if (left-- === 0) {
          pick = cands[i];
          break;
        }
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
  const g = [];
  for (let r = 0; r < n; r++) {
    const row = new Array(n);
    for (let c = 0; c < n; c++) {
      const cell = cells[r * n + c];
      row[c] = cell === 0 ? "" : String.fromCharCode(cell);
    }
    g.push(row);
  }
  return { g, places };
}

// Hard only: for each word of 4 or more letters, a prefix of (length - 1) or (length - 2) letters
// written in up to 30 random tries where all its cells are inside and empty. Changes g in place.
function addDecoys(g, words) {
  const n = g.length;
  for (const word of words) {
    const len = word.letters.length;
    if (len < 4) continue;
    const m = Math.random() < 0.5 ? len - 1 : len - 2;
    for (let t = 0; t < 30; t++) {
      const [dr, dc] = DIRS.hard[rnd(8)];
      const r = rnd(n);
      const c = rnd(n);
      const er = r + dr * (m - 1);
      const ec = c + dc * (m - 1);
      if (er < 0 || er >= n || ec < 0 || ec >= n) continue;
      let empty = true;
      for (let k = 0; k < m && empty; k++) empty = g[r + dr * k][c + dc * k] === "";
      if (!empty) continue;
      for (let k = 0; k < m; k++) g[r + dr * k][c + dc * k] = word.letters[k];
      break;
    }
  }
}

// A filled copy of the working grid b.g (which stays unchanged).
function fill(b, words, level, finals) {
  const own = words.map((w) => w.letters.join("")).join("");
  const pool = finals ? ABC + "ךםןףץ" : ABC;
  const mix = LEVELS[level].mix;
  const g = b.g.map((row) => row.slice());
  if (LEVELS[level].decoys) addDecoys(g, words);
  for (const row of g) {
    for (let c = 0; c < row.length; c++) {
      if (row[c] !== "") continue;
      row[c] = Math.random() < mix ? own[rnd(own.length)] : pool[rnd(pool.length)];
    }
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
function countIn(g, w, stop) {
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

// The order of the word list: the Hebrew collation, as x.localeCompare(y, "he") gives it. One
// collator serves every build. Making the first one loads the collation data, tens of milliseconds
// in a fresh page, so the page may call this ahead of the first build.
const hebrew = { compare: null };
function hebrewOrder() {
  if (hebrew.compare === null) hebrew.compare = new Intl.Collator("he").compare;
  return hebrew.compare;
}

// The uniqueness test of step 10: every word can be read exactly once.
function isUnique(g, words) {
  for (const w of words) if (countIn(g, w.letters, 2) !== 1) return false;
  return true;
}

// The notes on what the word reader left out: too short, more than 40.
function readNotes(read) {
  const notes = [];
  if (read.skipped.length > 0) notes.push(NOTE.short(read.skipped));
  if (read.extra > 0) notes.push(NOTE.extra(read.extra));
  return notes;
}

// The entries to place, longest first (a stable sort); on a fixed size the ones longer than the
// board are left out with a note. null when fewer than two remain.
function placeable(list, size, notes) {
  let words = list.slice().sort((a, b) => b.letters.length - a.letters.length);
  if (size > 0 && words[0].letters.length > size) {
    notes.push(NOTE.long(words.filter((w) => w.letters.length > size).map((w) => w.show)));
    words = words.filter((w) => w.letters.length <= size);
    if (words.length < 2) return null;
  }
  return words;
}

// Places the words on n×n in up to 25 attempts; when they all fail, the board grows (while `grow`
// and n < 22), or else the shortest word is dropped (at most `drops` times, keeping two), and the
// attempts start again. { b (tryBuild's result, null on failure), n, words (those placed),
// dropped (shows, in order) }.
function placeWords(words, n, level, grow, drops) {
  const dropped = [];
  let b = null;
  for (;;) {
    for (let attempt = 0; attempt < 25 && b === null; attempt++) b = tryBuild(words, n, level);
    if (b !== null) break;
    if (grow && n < 22) {
      n++;
    } else if (words.length > 2 && dropped.length < drops) {
      dropped.push(words[words.length - 1].show);
      words = words.slice(0, -1);
    } else {
      break;
    }
  }
  return { b, n, words, dropped };
}

// The filled grid of a placement: up to 40 fillings until one passes the uniqueness test, else the
// one untested fallback. { grid, tested }.
function fillTested(b, words, level, finals) {
  let grid = null;
  for (let i = 0; i < 40 && grid === null; i++) {
    const g = fill(b, words, level, finals);
    if (isUnique(g, words)) grid = g;
  }
  const tested = grid !== null;
  if (!tested) grid = fill(b, words, "easy", finals);
  return { grid, tested };
}

// Steps 1 to 11 without the page: `read` is parseWords()'s result, `form` holds level, finals,
// size (0 = automatic), title, showList, solution. Returns { notes, puzzle (the record, or null on
// failure), placed (the word entries in placement order), tested (false when the fallback filling
// was used) }.
function makePuzzle(read, form) {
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
  const n = size > 0 ? size : autoSize(words[0].letters.length, total, level);
  const placed = placeWords(words, n, level, size === 0, 40);
  for (const show of placed.dropped) notes.push(NOTE.drop(show));
  if (placed.b === null) {
    notes.push(NOTE.fail);
    return failed();
  }
  const { grid, tested } = fillTested(placed.b, placed.words, level, finals);
  const puzzle = {
    title: String(form.title).trim(),
    level,
    grid,
    words: placed.words.map((w) => w.show).sort(hebrewOrder()),
    places: placed.b.places,
    showList: form.showList,
    solution: form.solution,
  };
  return { notes, puzzle, placed: placed.words, tested };
}
