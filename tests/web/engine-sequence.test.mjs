// The engine's choices are its rules: the same seeded Math.random must give the same puzzle, with
// the same number of draws, as the plain engine that the rules were first written as. The digests
// below were recorded from that engine; a faster data structure must not change one of them. (Those
// of the case "too long" were taken again when its note came to isolate each word: same puzzles.)
import test from "node:test";
import assert from "node:assert/strict";
import crypto from "node:crypto";
import { load, seeded, randomWords } from "./harness.mjs";

// [case, level, size (0 = automatic), words, finals, [seed, draws, digest]…]
const CASES = [
  ["10 words of 5, easy, automatic", "easy", 0, () => randomWords(seeded(315), 10, 5), true,
    [1, 162, "1ca359e15ea73d29"], [2, 162, "c346dce5927a4f70"]],
  ["15 words of 6, medium, automatic", "medium", 0, () => randomWords(seeded(471), 15, 6), false,
    [1, 276, "03aa9eb4bbab233b"], [2, 272, "b57977401b257469"]],
  ["40 words of 8, hard, automatic", "hard", 0, () => randomWords(seeded(1248), 40, 8), true,
    [1, 6809, "df2308bc9dc5423e"], [2, 5457, "c7f7187aa864f638"]],
  ["40 words of 8, hard, fixed 12×12 (drops)", "hard", 12, () => randomWords(seeded(1248), 40, 8), true,
    [1, 74859, "9cd4ebca8413c126"], [2, 72199, "1e467a06ba9d52aa"]],
  ["20 words of 7, easy, fixed 10×10 (drops)", "easy", 10, () => randomWords(seeded(627), 20, 7), false,
    [1, 4392, "93d5909defdb533d"], [2, 4441, "893e829c7a9e2daa"]],
  ["8 words of 3 to 10, medium, fixed 8×8 (too long)", "medium", 8, () => randomWords(seeded(255), 8, (i) => 3 + i), true,
    [1, 86, "0517f57ee8109509"], [2, 152, "350d1fb044b1be52"]],
  ["a word of 21 letters, hard, automatic (the board grows)", "hard", 0,
    () => randomWords(seeded(100), 3, (i) => (i === 0 ? 21 : 5)), true,
    [1, 1110, "a12bda93404a6bf6"], [2, 1108, "a65da689d724a396"]],
  ["a word inside another, hard (fallback filling)", "hard", 0, () => ["שלום", "שלו", "מחברת", "ירושלים"], true,
    [1, 5981, "4474bef7b13deb99"], [2, 6635, "4a7aa6c1bc94e3cd"]],
];

test("the same seed gives the same puzzle and the same number of draws as the plain engine", () => {
  for (const [name, level, size, words, finals, ...runs] of CASES) {
    for (const [seed, draws, digest] of runs) {
      let count = 0;
      const random = seeded(seed);
      const E = load({ random: () => { count++; return random(); } });
      const form = { level, finals, size, title: "כותרת", showList: true, solution: true };
      const r = E.makePuzzle(E.parseWords(words().join("\n"), finals), form);
      const got = crypto.createHash("sha256").update(JSON.stringify([r.notes, r.puzzle, r.tested])).digest("hex");
      assert.deepEqual([count, got.slice(0, 16)], [draws, digest], `${name}, seed ${seed}`);
    }
  }
});
