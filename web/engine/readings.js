// Where a listed word can be read: the index of the words' letters by the two letters around a
// cell, which finds the readings that a letter completes, and each word's floor (how often it is
// read at the least, inside the other words).
import { DIRS } from "./levels.js";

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
export function completes(cells, n, at, ix, code, skip, pos, span) {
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
export function floorsOf(words) {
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
