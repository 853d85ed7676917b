// The engine's choices are its rules: the same seeded Math.random must give the same puzzle, with
// the same number of draws, as the plain engine that the rules were first written as. The digests
// below were recorded from that engine; a faster data structure must not change one of them.
// They were recorded again when the filling changed (cells in a random order, a letter that would
// complete a reading drawn again, no untested last filling): the placements' draws stayed the
// same, and each filling takes one more draw per empty cell but one, for its order. (Those of the
// case "too long" also changed when its note came to isolate each word: same puzzles.) Those of the
// two cases that drop words were recorded again when dropping came to keep the failed attempts'
// best board and to cut the list at once to near what they placed: fewer attempts, other draws;
// and again when their note came to name every dropped word at once, with a board that holds
// them all, looked for after the filling: the same puzzles, more draws after them.
import test from "node:test";
import assert from "node:assert/strict";
import crypto from "node:crypto";
import { load, seeded, randomWords } from "./harness.mjs";

// [case, level, size (0 = automatic), words, finals, [seed, draws, digest]…]
const CASES = [
  ["10 words of 5, easy, automatic", "easy", 0, () => randomWords(seeded(315), 10, 5), true,
    [1, 232, "ed018a04e57b3243"], [2, 232, "cac44ae9d0474741"]],
  ["15 words of 6, medium, automatic", "medium", 0, () => randomWords(seeded(471), 15, 6), false,
    [1, 383, "23c72e643423e038"], [2, 377, "1f11704981ce700d"]],
  ["40 words of 8, hard, automatic", "hard", 0, () => randomWords(seeded(1248), 40, 8), true,
    [1, 6916, "fe2a18288f333bc8"], [2, 5560, "7ca9885643a86a16"]],
  ["40 words of 8, hard, fixed 12×12 (drops)", "hard", 12, () => randomWords(seeded(1248), 40, 8), true,
    [1, 51792, "6398b8952867938c"], [2, 48884, "0410c15ed222e21c"]],
  ["20 words of 7, easy, fixed 10×10 (drops)", "easy", 10, () => randomWords(seeded(627), 20, 7), false,
    [1, 4771, "a8a7ee56b0fbece0"], [2, 4877, "1aed83f2d5a45b12"]],
  ["8 words of 3 to 10, medium, fixed 8×8 (too long)", "medium", 8, () => randomWords(seeded(255), 8, (i) => 3 + i), true,
    [1, 118, "16591335c2381209"], [2, 119, "7d2052876031776f"]],
  ["a word of 21 letters, hard, automatic (the board grows)", "hard", 0,
    () => randomWords(seeded(100), 3, (i) => (i === 0 ? 21 : 5)), true,
    [1, 1514, "b04c0bfcf942c707"], [2, 1511, "8d42313c75ef99b3"]],
  ["a word inside another, hard (noted; read twice, as often as it must be)", "hard", 0, () => ["שלום", "שלו", "מחברת", "ירושלים"], true,
    [1, 221, "638008d13e89aab0"], [2, 277, "36e98bc7d871fcfd"]],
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
