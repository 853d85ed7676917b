// Loads web/words.js and web/engine.js the way the studio page does: pasted into one strict-mode
// function beside the controller's `let puzzle` and `draw()`, in a fresh vm context whose Math has a
// seeded random (tests only; the page uses Math.random). Not a test file itself.
import fs from "node:fs";
import path from "node:path";
import vm from "node:vm";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const WORDS_SRC = fs.readFileSync(path.join(root, "web/words.js"), "utf8");
export const ENGINE_SRC = fs.readFileSync(path.join(root, "web/engine.js"), "utf8");
export const MESSAGE_SRC = fs.readFileSync(path.join(root, "web/message.js"), "utf8");
export const BOARD_SRC = fs.readFileSync(path.join(root, "web/message-board.js"), "utf8");
export const SETS_SRC = fs.readFileSync(path.join(root, "web/sets.js"), "utf8");
export const WARM_UP_SRC = fs.readFileSync(path.join(root, "web/warm-up.js"), "utf8");

const NAMES = [
  "FINALS", "clean", "parseWords", "countLabel", "readWords", "updateCount",
  "DIRS", "LEVELS", "ABC", "HINTS", "NOTE", "rnd", "shuffle", "autoSize", "tryBuild", "addDecoys",
  "fill", "countIn", "isUnique", "makePuzzle", "showWarn", "build",
  "messageLetters", "messageFit", "messageSizes", "crossingRoom", "messageBoard", "versionLabel", "makeSet",
];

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

// The page's scope: the two fragments plus the controller's `puzzle` and `draw`. `random` (a function)
// replaces the seeded source, for scripted draws.
export function load({ seed = 1, random, document } = {}) {
  const math = Object.create(Math);
  math.random = random || seeded(seed);
  const context = vm.createContext({ Math: math, document });
  const code = `(function () {"use strict"; let puzzle = null; let drawn = 0; function draw() { drawn++; }
${WORDS_SRC}
${ENGINE_SRC}
${MESSAGE_SRC}
${BOARD_SRC}
${SETS_SRC}
return { ${NAMES.join(", ")}, page: () => ({ puzzle, drawn }), setPuzzle(p) { puzzle = p; } };
})()`;
  return vm.runInContext(code, context, { filename: "studio-fragments.js" });
}

// Values from the vm realm, made comparable with deepStrictEqual.
export const plain = (x) => JSON.parse(JSON.stringify(x));

// A tiny stand-in for the studio form: elements by id, and the checked level radio.
export function fakeDocument(values = {}) {
  const els = {};
  const defaults = {
    words: { value: "" }, finals: { checked: true }, count: { textContent: "0 מילים" },
    title: { value: "" }, size: { value: "0" }, showList: { checked: true }, solution: { checked: true },
    warn: { textContent: "", hidden: true }, make: { textContent: "✨ יצירת תפזורת" },
    print: { disabled: true }, pdf: { disabled: true }, docx: { disabled: true },
  };
  for (const [id, props] of Object.entries(defaults)) els[id] = { ...props, ...(values[id] || {}) };
  const doc = {
    level: values.level || "medium",
    getElementById: (id) => els[id] || null,
    querySelector: (sel) => (sel === 'input[name="level"]:checked' ? { value: doc.level } : null),
    els,
  };
  return doc;
}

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
