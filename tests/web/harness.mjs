// What the tests of the page's modules share: the engine with a random source of its own, seeded
// words, and readings of a record. Not a test file itself.
import * as words from "../../web/engine/words.js";
import * as shapes from "../../web/engine/shapes.js";
import * as draw from "../../web/engine/random.js";
import * as levels from "../../web/engine/levels.js";
import * as notes from "../../web/engine/notes.js";
import * as readings from "../../web/engine/readings.js";
import * as place from "../../web/engine/place.js";
import * as fill from "../../web/engine/fill.js";
import * as count from "../../web/engine/count.js";
import * as puzzle from "../../web/engine/puzzle.js";
import * as message from "../../web/engine/message.js";
import * as messageBoard from "../../web/engine/message-board.js";
import * as sets from "../../web/engine/sets.js";
import * as large from "../../web/engine/large.js";
import * as points from "../../web/engine/points.js";
import * as solveLogic from "../../web/solve/logic.js";

// mulberry32: a small seeded uniform source in [0, 1).
export function seeded(seed) {
  let a = seed >>> 0;
  return function random() {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The engine's modules and the solving logic, as one object whose functions that draw (those whose
// first parameter is the random source) draw from a seeded source of its own; `random`, a
// function, replaces it, for scripted draws.
export function load({ seed = 1, random } = {}) {
  const source = random || seeded(seed);
  const given = {};
  for (const module of [words, shapes, draw, levels, notes, readings, place, fill, count, puzzle, message, messageBoard, sets, large, points, solveLogic]) {
    for (const [name, value] of Object.entries(module)) {
      given[name] = draws(value) ? (...args) => value(source, ...args) : value;
    }
  }
  return given;
}

// Whether a function draws: its first parameter is named random.
const draws = (value) => typeof value === "function" && /^function\s*[\w$]*\s*\(\s*random\s*[,)]/.test(String(value));

// Values made comparable with deepStrictEqual: plain objects, no undefined members.
export const plain = (x) => JSON.parse(JSON.stringify(x));

// Hebrew letters, base forms, for generated words.
export const BASE = "אבגדהוזחטיכלמנסעפצקרשת";
export const FINAL_FORMS = "ךםןףץ";

// n distinct words of the given lengths (a number or a function of the index) drawn with `random`.
export function randomWords(random, count, length) {
  const seen = new Set();
  const out = [];
  while (out.length < count) {
    const len = typeof length === "function" ? length(out.length) : length;
    let w = "";
    for (let i = 0; i < len; i++) w += BASE[Math.floor(random() * BASE.length)];
    if (!seen.has(w)) {
      seen.add(w);
      out.push(w);
    }
  }
  return out;
}

// The plain definition of countIn, for comparison with the fast one.
export function countPlain(g, w) {
  const n = g.length;
  let count = 0;
  for (const [dr, dc] of [[0, 1], [1, 0], [1, 1], [1, -1], [0, -1], [-1, 0], [-1, -1], [-1, 1]]) {
    for (let r = 0; r < n; r++) {
      for (let c = 0; c < n; c++) {
        let ok = true;
        for (let k = 0; k < w.length && ok; k++) {
          const rr = r + dr * k;
          const cc = c + dc * k;
          ok = rr >= 0 && rr < n && cc >= 0 && cc < n && g[rr][cc] === w[k];
        }
        if (ok) count++;
      }
    }
  }
  const palindrome = [...w].reverse().join("") === [...w].join("");
  return palindrome ? count / 2 : count;
}

// The letters each place of a record spells, in the order of its places.
export function spelled(p) {
  return p.places.map((pl) => Array.from({ length: pl.n }, (_, k) => p.grid[pl.r + pl.dr * k][pl.c + pl.dc * k]).join(""));
}

// The letters of a record's cells that no place covers, in reading order: rows from top to bottom,
// each from column 0 (drawn on the right).
// The leftover letters read in order, as far as the message goes: a message that fills the free
// cells is all of them, a shorter one the first of them.
export function messageRead(p, letters) {
  return freeLetters(p).slice(0, letters.length);
}

export function freeLetters(p) {
  const n = p.grid.length;
  const covered = new Set();
  for (const pl of p.places) for (let k = 0; k < pl.n; k++) covered.add((pl.r + pl.dr * k) * n + pl.c + pl.dc * k);
  return p.grid.flat().filter((_, at) => !covered.has(at)).join("");
}
