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

// The Star of David as six points at every size: seen from either side, the board's edge is met by
// two points at least two cells across, with a notch at least two cells deep between them; the top
// and bottom points at least two rows tall. Row by row from the top, the first cell of the shape on
// the left and on the right.
test("the Star of David reads as six points at 10, 15 and 22", () => {
  for (const n of [10, 15, 22]) {
    const mask = E.shapeMask("star", n);
    const picture = mask.join("\n");
    const first = mask.map((row) => row.indexOf("1"));
    const last = mask.map((row) => n - 1 - row.lastIndexOf("1"));
    for (const [side, edge] of [["right", first], ["left", last]]) {
      for (const half of [edge.slice(0, n >> 1), edge.slice(n - (n >> 1)).reverse()]) {
        const tip = Math.min(...half);
        const at = half.indexOf(tip);
        assert.equal(tip, 0, `${n}, ${side}: a point reaches the edge\n${picture}`);
        assert.ok(Math.max(...half.slice(at)) - tip >= 2, `${n}, ${side}: the notch\n${picture}`);
        const across = mask[edge === first ? at : n - 1 - at];
        assert.ok(half.filter((v) => v <= 1).length >= 2, `${n}, ${side}: the point's rows\n${picture}`);
        assert.ok(across.includes("11"), `${n}, ${side}: the point two cells across\n${picture}`);
        assert.ok(at >= 2, `${n}: the top and bottom points above and below the side points\n${picture}`);
      }
    }
    // On the smallest board, too coarse for a notch beside the top point, the side points meet the
    // top and bottom points in one body: standing apart, they read as the arms of a cross.
    if (n === 10) {
      const tips = first.flatMap((v, r) => (v === 0 ? [r] : []));
      for (const r of tips) assert.equal(mask[r], "1".repeat(n), `${n}: row ${r}\n${picture}`);
    }
  }
});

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
  assert.deepEqual(notes, ['המילה \u2068אבגדהוזחטיכלמ\u2069 ארוכה מדי לצורה "נר" בגודל 16 × 16, ולכן לא נכנסה. בגודל 17 × 17 היא נכנסת.']);
});

test("a class set shares its shape", () => {
  const read = E.parseWords(WORDS, true);
  const form = { level: "medium", finals: true, size: 0, title: "", showList: true, solution: false, versions: 4, versionMode: "same", message: "", shape: "heart" };
  const r = E.makeSet(read, form);
  const masks = r.puzzles.map((p) => JSON.stringify(p.mask));
  assert.equal(new Set(masks).size, 1);
  assert.deepEqual(plain(r.puzzles[0].mask), plain(E.shapeMask("heart", r.puzzles[0].grid.length)));
});

// The letters no word covers, read right to left and top to bottom over the shape's cells only.
function leftOver(p) {
  const covered = new Set();
  for (const { r, c, dr, dc, n } of p.places) for (let k = 0; k < n; k++) covered.add(`${r + k * dr},${c + k * dc}`);
  let out = "";
  p.grid.forEach((row, r) => row.forEach((cell, c) => {
    if (p.mask[r][c] === "1" && !covered.has(`${r},${c}`)) out += cell;
  }));
  return out;
}

// A message counts only the shape's cells: its letters fill the shape's free cells in reading
// order, nothing is written outside the shape, and every word is still read exactly once.
for (const [shape, size, versions, versionMode] of [["heart", 0, 1, "same"], ["star", 12, 3, "same"], ["dreidel", 0, 3, "levels"]]) {
  test(`a hidden message on the ${shape} (size ${size || "automatic"}, ${versions} ${versionMode})`, () => {
    const read = E.parseWords(WORDS, true);
    const form = { level: "medium", finals: true, size, title: "", showList: true, solution: true, versions, versionMode, message: "", shape };
    const cells = (n) => E.shapeCells(E.shapeMask(shape, n), n);
    const words = E.placeable(read.list, size, [], shape, "medium");
    const fitting = E.messageSizes(words, "medium", size, shape);
    assert.ok(fitting.length > 0);
    assert.ok(fitting.every((x) => x.hi <= cells(x.n)), "lengths counted on the shape's cells");
    // The shortest message from 12 letters up that the studio's counter says fits.
    const text = (m) => Array.from({ length: m }, (_, i) => "שלוםעולם"[i % 8]).join("");
    let m = 12;
    while (!E.messageFit(read, { ...form, message: text(m) }).fits) m++;
    const message = text(m);
    const r = E.makeSet(read, { ...form, message });
    assert.ok(r.puzzles, r.notes.join(" "));
    for (const p of r.puzzles.map(plain)) {
      assert.deepEqual(p.mask, plain(E.shapeMask(shape, p.grid.length)));
      assert.deepEqual(lettered(p), inMask(p.mask), "letters on every cell of the shape and nowhere else");
      const letters = E.messageLetters(message, true);
      assert.equal(leftOver(p).slice(0, letters.length), letters);
      for (const word of p.words) assert.equal(E.countIn(p.grid, [...word]), 1, word);
    }
  });
}
