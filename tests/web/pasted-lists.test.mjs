// The teacher's own lists (pasted-lists.mjs): the words each gives, the notes it gets, and what a
// build does with them: list markers taken out once most lines carry them, tabs as separators,
// Latin entries with their own reason, the maqaf kept in the list while the board has the letters.
import test from "node:test";
import assert from "node:assert/strict";
import { load, plain } from "./harness.mjs";
import { PASTED, NUMBERS_NOTE, BULLETS_NOTE } from "./pasted-lists.mjs";
import { cutPaste } from "../../web/studio/title.js";

const W = load({ seed: 3 });
const FORM = { level: "medium", finals: true, size: 0, title: "", showList: true, solution: true };

test("each pasted list gives its words and, when markers were taken out, one note first", () => {
  for (const [name, text, words, note] of PASTED) {
    const read = W.parseWords(text, true);
    assert.deepEqual(plain(read.list.map((w) => w.show)), words, name);
    const r = W.makePuzzle(read, FORM);
    const notes = plain(r.notes);
    assert.equal(notes.filter((n) => n === NUMBERS_NOTE || n === BULLETS_NOTE).length, note === null ? 0 : 1, name);
    if (note !== null) assert.equal(notes[0], note, name);
    // The board holds the letters alone: every word read on it, and the list as typed.
    assert.ok(r.puzzle, name);
    assert.deepEqual(plain(r.puzzle.words).sort(), words.slice().sort(), name);
    for (const w of r.placed) assert.equal(W.countIn(r.puzzle.grid, w.letters), 1, `${name}: ${w.show}`);
  }
});

test("the Latin entries' reason: one sentence, each entry isolated, apart from the too short ones", () => {
  const r = W.makePuzzle(W.parseWords("dog\nכלב\nApple\nתפוח\nUSA\nא\ncafé\n× 2", true), FORM);
  assert.deepEqual(plain(r.notes), [
    "הלוח בנוי מאותיות עבריות, ולכן המילים באותיות לועזיות לא נכנסו: \u2068dog\u2069, \u2068Apple\u2069, \u2068USA\u2069, \u2068café\u2069.",
    "מילים קצרות מדי (פחות משתי אותיות) לא נכנסו: \u2068א\u2069, \u2068× 2\u2069.",
  ]);
});

test("the maqaf is in the list and the clues' answers, the board has the letters alone", () => {
  const read = W.parseWords("ארץ־ישראל = המדינה שלנו\nירושלים", true, true);
  assert.deepEqual(plain(read.list.map((w) => [w.show, w.letters.join(""), w.clue])),
    [["ארץ־ישראל", "ארץישראל", "המדינה שלנו"], ["ירושלים", "ירושלים", "ירושלים"]]);
  // Two entries with the same letters are one word, the first as typed.
  assert.deepEqual(plain(W.parseWords("ארץ־ישראל\nארץ ישראל\nארץישראל", true).list.map((w) => w.show)), ["ארץ־ישראל"]);
});

test("markers in clue mode are taken out too; the note once", () => {
  const read = W.parseWords("1. כלב = חיה נאמנה\n2. חתול = אוהב חלב\n3. סוס", true, true);
  assert.deepEqual(plain(read.list.map((w) => [w.show, w.clue])), [["כלב", "חיה נאמנה"], ["חתול", "אוהב חלב"], ["סוס", "סוס"]]);
  assert.equal(read.markers, "numbers");
  assert.equal(plain(W.readNotes(read)).filter((n) => n === NUMBERS_NOTE).length, 1);
});

test("without markers, tabs or Latin entries, the result has no new member", () => {
  for (const text of ["כלב\nחתול", "1. שלום\nבית\nספר", "-ים\nמלח"]) {
    assert.deepEqual(Object.keys(W.parseWords(text, true)), ["list", "skipped", "extra"], text);
  }
});

test("a title pasted into a field of 60: cut after its last whole word, never inside a pair", () => {
  const long = "תפזורת חגים לתלמידי בית הספר היסודי בשכונה שלנו, כיתה ד׳ שלוש";
  const cases = [
    // [before, pasted, after, text, cut]
    ["", "חנוכה", "", "חנוכה", null],
    ["", long.slice(0, 60), "", long.slice(0, 60), null],
    ["", long, "", "תפזורת חגים לתלמידי בית הספר היסודי בשכונה שלנו, כיתה ד׳", "word"],
    ["כיתה ד: ", "שלום עולם", "", "שלום", "word"],
    ["", "שורה ראשונה\nשורה שנייה", "", "שורה ראשונה שורה שנייה", null],
    ["", "א".repeat(70), "", "א".repeat(60), "hard"],
    ["", "א".repeat(59) + "🍎🍎", "", "א".repeat(59), "hard"],
  ];
  for (const [before, pasted, after, text, cut] of cases) {
    const max = before === "" ? 60 : 12;
    assert.deepEqual(cutPaste(before, pasted, after, max), { text, cut }, pasted.slice(0, 20));
  }
});
