// Large print: boards of at most 10 across, the automatic size held there, and the notes.
import test from "node:test";
import assert from "node:assert/strict";
import { load, plain } from "./harness.mjs";

const E = load({ seed: 12 });
const FORM = { level: "medium", finals: true, size: 0, title: "", showList: true, solution: true, versions: 1, versionMode: "same", message: "", shape: "square", large: true };
const FEW = "כלב\nחתול\nדג\nסוס\nפרה\nכבש";
// Forty letters more than a board of 10 can hold at the medium level.
const MANY = Array.from({ length: 20 }, (_, i) => "אבגדהוזחטיכלמנסעפצקרשת".slice(i, i + 6)).join("\n");

test("every record is marked large and no board is larger than 10", () => {
  for (const [words, extra] of [[FEW, {}], [FEW, { size: 9 }], [FEW, { versions: 3 }], [FEW, { shape: "heart" }], [FEW, { message: "שלום" }]]) {
    const r = E.makeLarge(E.parseWords(words, true), { ...FORM, ...extra });
    if (extra.message && r.puzzles === null) continue; // a length that does not fit is the message's own note
    assert.ok(r.puzzles, JSON.stringify(extra) + " " + r.notes.join(" "));
    for (const p of r.puzzles.map(plain)) {
      assert.equal(p.large, true);
      assert.ok(p.grid.length <= E.LARGE_MAX, `${p.grid.length}`);
      if (extra.size) assert.equal(p.grid.length, extra.size);
    }
  }
});

test("a fixed size past 10 is refused, and too many words for 10 are said to be so", () => {
  const big = E.makeLarge(E.parseWords(FEW, true), { ...FORM, size: 14 });
  assert.equal(big.puzzles, null);
  assert.deepEqual(plain(big.notes), [E.LARGE_NOTE.size(14)]);
  const full = E.makeLarge(E.parseWords(MANY, true), FORM);
  assert.equal(full.notes.at(-1), E.LARGE_NOTE.full);
  if (full.puzzles) assert.equal(full.puzzles[0].grid.length, 10);
});

test("with the switch off nothing is marked", () => {
  const r = E.makeSet(E.parseWords(FEW, true), { ...FORM, large: false });
  assert.equal(r.puzzles[0].large, undefined);
});

test("the message counter counts only the sizes large print builds", () => {
  const read = E.parseWords(FEW, true);
  // A length that only a board larger than 10 leaves free.
  const words = E.placeable(read.list, 0, []);
  const m = E.messageSizes(words, FORM.level, 0, undefined).find((x) => x.n > E.LARGE_MAX).lo;
  assert.ok(E.messageSizes(words, FORM.level, 0, undefined, E.LARGE_MAX).every((x) => x.hi < m));
  const form = { ...FORM, message: "א".repeat(m) };
  assert.equal(E.messageFit(read, form).fits, true);
  assert.equal(E.messageFit(read, { ...form, most: E.LARGE_MAX }).fits, false);
});
