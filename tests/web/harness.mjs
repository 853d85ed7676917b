// The studio page's script fragments, read as the page holds them, and loaded into Node for the
// tests. The build pastes the fragments, in the order of the include lines in web/studio.html,
// into the page's one strict-mode function after the page's own constants (TOKEN, EMBLEM,
// CREDIT), beside drawSheet from web/sheet.js and the board it draws with (web/board.js). Each fragment's header says which names it takes
// from the page and the fragments before it, and which it gives (what it declares at its top level):
//   // Takes: a, b
//   // Gives: x, y
// A list may go on over several such lines, and may be empty. Not a test file itself.
import fs from "node:fs";
import path from "node:path";
import vm from "node:vm";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const readWeb = (name) => fs.readFileSync(path.join(root, "web", name), "utf8");

// The names declared at the top level of a script: the declarations that start a line.
export function topLevelNames(source) {
  const names = [];
  for (const [, name] of source.matchAll(/^(?:async\s+)?(?:function\*?|const|let|var|class)\s+([\w$]+)/gm)) {
    names.push(name);
  }
  return names;
}

// The names on a fragment's "// Takes:" or "// Gives:" lines, in order.
function listed(source, key) {
  const names = [];
  for (const [, list] of source.matchAll(new RegExp(`^// ${key}:(.*)$`, "gm"))) {
    names.push(...list.split(",").map((name) => name.trim()).filter((name) => name !== ""));
  }
  return names;
}

const STUDIO = readWeb("studio.html");
const SCRIPT = STUDIO.slice(STUDIO.lastIndexOf("<script"));

// The names the page gives its fragments: its own constants and what the sheet script (web/board.js
// and web/sheet.js) and the sheets' page layout (web/sheet-pages.js) declare.
export const PAGE_NAMES = [...topLevelNames(SCRIPT), ...topLevelNames(readWeb("board.js")), ...topLevelNames(readWeb("sheet.js")),
  ...topLevelNames(readWeb("sheet-pages.js"))];

// The fragments in the page's order: { name, source, takes, gives, declared }.
export const FRAGMENTS = [...SCRIPT.matchAll(/^\/\*@include ([\w.-]+)\*\/$/gm)].map(([, name]) => {
  const source = readWeb(name);
  return { name, source, takes: listed(source, "Takes"), gives: listed(source, "Gives"), declared: topLevelNames(source) };
});

export function fragment(name) {
  const found = FRAGMENTS.find((f) => f.name === name);
  if (!found) throw new Error(`${name} is not one of the studio page's fragments`);
  return found;
}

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

// The page's pure fragments, in the page's order.
export const PURE = ["words.js", "shapes.js", "engine.js", "message.js", "message-board.js", "sets.js", "large.js", "points.js"];

// Loads the named fragments, in order, into a fresh vm context with no page at all, whose Math has
// a seeded random (tests only; the page uses Math.random); `random` (a function) replaces the seeded
// source, for scripted draws. Each fragment runs in a strict-mode function of its own that sees only
// the names it takes, handed on from the fragments loaded before it. Returns every name they give.
export function load({ seed = 1, random } = {}, names = PURE) {
  const math = Object.create(Math);
  math.random = random || seeded(seed);
  const context = vm.createContext({ Math: math });
  const given = {};
  for (const name of names) {
    const { source, takes, gives } = fragment(name);
    const code = `(function (${takes.join(", ")}) {"use strict";\n${source}\nreturn { ${gives.join(", ")} };\n})`;
    const args = takes.map((take) => {
      if (!(take in given)) throw new Error(`${name} takes ${take}, which no fragment loaded before it gives`);
      return given[take];
    });
    Object.assign(given, vm.runInContext(code, context, { filename: name })(...args));
  }
  return given;
}

// Values from the vm realm, made comparable with deepStrictEqual.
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
export function freeLetters(p) {
  const n = p.grid.length;
  const covered = new Set();
  for (const pl of p.places) for (let k = 0; k < pl.n; k++) covered.add((pl.r + pl.dr * k) * n + pl.c + pl.dc * k);
  return p.grid.flat().filter((_, at) => !covered.has(at)).join("");
}
