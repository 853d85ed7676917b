// Solving on a screen, without the screen: a selection snaps to one of eight directions, reads a
// word either way round and nothing else, words pair with their places, the message's cells come in
// reading order, and kept progress is trusted only as far as the puzzle still reads it.
import test from "node:test";
import assert from "node:assert/strict";
import { load, plain, freeLetters } from "./harness.mjs";

const E = load({ seed: 7 });
const FORM = {
  level: "hard", finals: false, size: 0, title: "פתרון", showList: true, solution: true,
  versions: 1, versionMode: "same", message: "", clues: false,
};
const WORDS = ["שולחן", "מחברת", "עיפרון", "כיתה", "מורה", "תלמיד", "סרגל", "ראש השנה", "יום כיפור", "תפוח"];

function built(form = {}, words = WORDS) {
  const f = { ...FORM, ...form };
  const read = E.parseWords(words.join("\n"), f.finals, f.clues);
  const r = E.makeSet(read, f);
  assert.ok(r.puzzles, r.notes.join(" "));
  return r.puzzles;
}

// The centre of a cell, in the view's cell units (x grows with the column, leftwards on screen).
const centre = ({ r, c }) => ({ y: r + 0.5, x: c + 0.5 });
const endOf = (pl) => ({ r: pl.r + pl.dr * (pl.n - 1), c: pl.c + pl.dc * (pl.n - 1) });

test("a point snaps to the nearest of the eight directions, as far as it reaches", () => {
  const start = { r: 5, c: 5 };
  const cases = [
    // [point, expected dr, dc, n]
    [{ y: 5.5, x: 8.5 }, 0, 1, 4],
    [{ y: 5.9, x: 8.4 }, 0, 1, 4], // a little off the row
    [{ y: 5.5, x: 2.5 }, 0, -1, 4],
    [{ y: 1.5, x: 5.5 }, -1, 0, 5],
    [{ y: 9.5, x: 5.2 }, 1, 0, 5],
    [{ y: 8.5, x: 8.5 }, 1, 1, 4],
    [{ y: 8.2, x: 8.9 }, 1, 1, 4], // near the diagonal
    [{ y: 2.5, x: 8.5 }, -1, 1, 4],
    [{ y: 2.5, x: 2.5 }, -1, -1, 4],
    [{ y: 8.5, x: 2.5 }, 1, -1, 4],
    [{ y: 5.5, x: 5.7 }, 0, 0, 1], // inside the start cell
    [{ y: 5.5, x: 6.1 }, 0, 1, 2], // just over half a cell
    [{ y: 5.5, x: 12.5 }, 0, 1, 8], // past the board's edge: the line goes on
  ];
  for (const [point, dr, dc, n] of cases) {
    assert.deepEqual(plain(E.snapLine(start, point)), { r: 5, c: 5, dr, dc, n }, JSON.stringify(point));
  }
});

test("a drag along every placed word reads it, from either end; words pair with their places", () => {
  const sets = [
    built(),
    built({ finals: true, level: "easy" }),
    built({ versions: 5 }),
    built({ clues: true }, WORDS.map((w, i) => `${w} = רמז ${i + 1}`)),
    built({ message: "שנה טובה ומתוקה לכל התלמידים" }, WORDS.slice(0, 8)),
  ];
  for (const versions of sets) {
    for (const p of versions) {
      const pairs = E.wordPlaces(p);
      assert.equal(pairs.filter((at) => at >= 0).length, p.words.length, "every word has its place");
      assert.equal(new Set(pairs).size, pairs.length, "each place once");
      pairs.forEach((at, w) => {
        const pl = p.places[at];
        for (const [from, to] of [[pl, endOf(pl)], [endOf(pl), pl]]) {
          const line = E.snapLine(from, centre(to));
          assert.equal(E.matchLine(p, line, new Set()), w, `${p.words[w]} from ${JSON.stringify(from)}`);
          // Found once, it is not found again.
          assert.equal(E.matchLine(p, line, new Set([w])), -1);
        }
      });
    }
  }
});

test("lines that are not words read nothing: cut short, too long, bent, past the board, one cell", () => {
  const [p] = built();
  const n = p.grid.length;
  const pairs = E.wordPlaces(p);
  const words = new Set(p.words.map(E.solveFold));
  const reads = (line) => E.matchLine(p, line, new Set());
  for (const at of pairs) {
    const pl = p.places[at];
    const cases = [
      ["one letter short", { ...pl, n: pl.n - 1 }],
      ["one cell", { ...pl, n: 1 }],
      ["bent: the end moved a row aside", E.snapLine(pl, { y: endOf(pl).r + 0.5 + 2 * (pl.dr === 0 ? 1 : 0), x: endOf(pl).c + 0.5 + 2 * (pl.dr === 0 ? 0 : 1) })],
      ["past the board", { ...pl, n: pl.n + n }],
    ];
    for (const [name, line] of cases) {
      const letters = E.lineInside(line, n) ? E.solveFold(E.lineLetters(p.grid, line)) : "";
      // A line that happens to read another word of the list does count; none other does.
      const other = words.has(letters) || words.has([...letters].reverse().join(""));
      if (!other) assert.equal(reads(line), -1, `${p.words[pairs.indexOf(at)]}: ${name}`);
    }
  }
  assert.equal(reads({ r: 0, c: 0, dr: 0, dc: -1, n: 3 }), -1, "leaves the board at once");
});

// On a shape the message's cells are only the shape's: a message as long as its counter allows.
function fitting(shape) {
  const read = E.parseWords(WORDS.slice(0, 8).join("\n"), FORM.finals);
  const text = (m) => Array.from({ length: m }, (_, i) => "שלוםעולם"[i % 8]).join("");
  let m = 12;
  while (!E.messageFit(read, { ...FORM, shape, message: text(m) }).fits) m++;
  return text(m);
}

for (const [name, shape, message] of [["square", undefined, "שנה טובה ומתוקה לכל התלמידים"], ["heart", "heart", fitting("heart")]]) {
  test(`the message's cells, in reading order, spell the message (${name})`, () => {
    const [p] = built({ message, shape }, WORDS.slice(0, 8));
    const cells = E.messageCells(p);
    if (shape) assert.ok(cells.every(({ r, c }) => p.mask[r][c] === "1"));
    const letters = cells.map(({ r, c }) => p.grid[r][c]).join("");
    // The leftover letters begin with the message; a shorter one is followed by filler.
    assert.equal(letters, freeLetters(p).slice(0, letters.length));
    assert.equal(letters, E.solveFold(message));
  });
}

test("kept progress: read back whole; what the puzzle no longer reads is dropped", () => {
  const versions = built({ versions: 2 });
  const [p, q] = versions;
  assert.notEqual(E.puzzleKey(p), E.puzzleKey(q), "each version keeps its own");
  const pairs = E.wordPlaces(p);
  const found = pairs.slice(0, 3).map((at, w) => {
    const { r, c, dr, dc, n } = p.places[at];
    return { w, r, c, dr, dc, n };
  });
  const text = JSON.stringify({ found });
  assert.deepEqual(plain(E.readProgress(p, text)), plain({ found }));
  const cases = [
    ["not JSON", "{found:"],
    ["null", "null"],
    ["no list", JSON.stringify({ found: 3 })],
    ["another word's index", JSON.stringify({ found: [{ ...found[0], w: 1 }] })],
    ["a line moved", JSON.stringify({ found: [{ ...found[0], r: found[0].r + 1 }] })],
    ["a step of 2", JSON.stringify({ found: [{ ...found[0], dr: 2 }] })],
    ["fractions", JSON.stringify({ found: [{ ...found[0], n: found[0].n + 0.5 }] })],
    ["the same word twice", JSON.stringify({ found: [found[0], found[0]] }), 1],
  ];
  for (const [name, kept, left = 0] of cases) assert.equal(E.readProgress(p, kept).found.length, left, name);
  // Another version's progress does not carry over to this one.
  assert.ok(E.readProgress(q, text).found.length < found.length);
});
