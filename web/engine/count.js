// Counting the readings of the words on a filled board: the test that every word is read as often
// as its floor, and no more.
import { DIRS } from "./levels.js";
import { readingIndex } from "./readings.js";
import { attemptSpaces } from "./space.js";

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
export function repeatedCodes(n, words, floors) {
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
