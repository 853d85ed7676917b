// Board shapes: every shape at 10, 15 and 22 holds its words on its own cells, each read exactly
// once, with nothing written outside it; the automatic size, the long-word note and class sets.
import test from "node:test";
import assert from "node:assert/strict";
import { load, plain } from "./harness.mjs";

const E = load({ seed: 26 });
const SHAPED = E.SHAPES.filter(([, , rule]) => rule !== null).map(([name]) => name);
const WORDS = "שולחן\nמחברת\nעיפרון\nסוכה\nלולב\nאתרוג\nשופר\nתשרי\nמחק\nספר\nדבש\nרימון";

// The cells of a record's grid that hold a letter, as "r,c", and the mask's cells.
const lettered = (p) => p.grid.flatMap((row, r) => row.flatMap((cell, c) => (cell === "" ? [] : [`${r},${c}`])));
const inMask = (mask) => mask.flatMap((row, r) => [...row].flatMap((bit, c) => (bit === "1" ? [`${r},${c}`] : [])));

test("eleven shapes besides the square, each with its Hebrew name", () => {
  assert.ok(SHAPED.length >= 10, SHAPED.join(" "));
  for (const name of ["עיגול", "לב", "מגן דוד", "יהלום", "משולש", "תפוח", "סביבון", "נר", "מגילה", "עץ"]) {
    assert.ok(E.SHAPES.some(([, label]) => label === name), name);
  }
  assert.equal(E.shapeMask("square", 12), null);
});

for (const shape of SHAPED) {
  for (const size of [10, 15, 22]) {
    test(`${shape} at ${size}: the shape's cells only, every word exactly once`, () => {
      const read = E.parseWords(WORDS, true);
      // A small board takes fewer words: as many of the list as the shape's longest lines hold.
      const r = E.makeSet(read, { level: "hard", finals: true, size, title: "", showList: true, solution: true, versions: 1, versionMode: "same", message: "", shape });
      assert.ok(r.puzzles, `${shape} at ${size}: ${r.notes.join(" ")}`);
      const p = plain(r.puzzles[0]);
      assert.deepEqual(p.mask, plain(E.shapeMask(shape, size)));
      assert.deepEqual(lettered(p), inMask(p.mask), "letters on every cell of the shape and nowhere else");
      const cells = new Set(inMask(p.mask));
      for (const { r: row, c, dr, dc, n } of p.places) {
        for (let k = 0; k < n; k++) assert.ok(cells.has(`${row + k * dr},${c + k * dc}`));
      }
      for (const word of p.words) assert.equal(E.countIn(p.grid, [...word]), 1, word);
    });
  }
}

test("the automatic size grows until the words have the shape's room", () => {
  const read = E.parseWords(WORDS, true);
  const square = E.makePuzzle(read, { level: "medium", finals: true, size: 0, title: "", showList: true, solution: false });
  const candle = E.makePuzzle(read, { level: "medium", finals: true, size: 0, title: "", showList: true, solution: false, shape: "candle" });
  assert.ok(candle.puzzle.grid.length > square.puzzle.grid.length, `${candle.puzzle.grid.length} ≤ ${square.puzzle.grid.length}`);
  assert.equal(square.puzzle.mask, undefined, "a square board's record has no mask");
});

test("a word too long for the shape at a fixed size: a note that names the nearest size that holds it", () => {
  // At 16 the candle's flame stands apart from its body: its longest line has 12 cells.
  assert.equal(E.longestLine(E.shapeMask("candle", 16), 16, E.DIRS.easy), 12);
  const read = E.parseWords("אבגדהוזחטיכלמ\nשמש\nירח", true);
  const notes = [];
  const words = E.placeable(read.list, 16, notes, "candle", "easy");
  assert.deepEqual(plain(words.map((w) => w.show)), ["שמש", "ירח"]);
  assert.deepEqual(notes, ['המילה \u2068אבגדהוזחטיכלמ\u2069 ארוכה מדי לצורה "נר" בגודל 16, ולכן לא נכנסה. בגודל 17 על 17 הצורה הזאת כבר מקבלת אותה.']);
});

test("a class set shares its shape, and a shape refuses a hidden message with a note", () => {
  const read = E.parseWords(WORDS, true);
  const form = { level: "medium", finals: true, size: 0, title: "", showList: true, solution: false, versions: 4, versionMode: "same", message: "", shape: "heart" };
  const r = E.makeSet(read, form);
  const masks = r.puzzles.map((p) => JSON.stringify(p.mask));
  assert.equal(new Set(masks).size, 1);
  assert.deepEqual(plain(r.puzzles[0].mask), plain(E.shapeMask("heart", r.puzzles[0].grid.length)));
  const withMessage = E.makeSet(read, { ...form, message: "שנה טובה" });
  assert.equal(withMessage.puzzles, null);
  assert.deepEqual(plain(withMessage.notes), [E.SHAPE_NOTE.message]);
});
