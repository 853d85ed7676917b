// Class sets and the one entry point makeSet: the options off are makePuzzle itself; every version
// of a set meets the single puzzle's rules; level mode; clues in the teacher's order.
import test from "node:test";
import assert from "node:assert/strict";
import crypto from "node:crypto";
import { load, plain, seeded, randomWords, countPlain, spelled, freeLetters } from "./harness.mjs";

const W = load();
const FORM = { level: "medium", finals: true, size: 0, title: " כיתה ג ", showList: true, solution: false };
const OFF = { versions: 1, versionMode: "same", message: "", clues: false };
const SEVEN = ["title", "level", "grid", "words", "places", "showList", "solution"];
const digest = (x) => crypto.createHash("sha256").update(JSON.stringify(x)).digest("hex");

// makeSet with a seeded context; also counts the draws of Math.random.
function run(seed, text, form, finals = form.finals) {
  let draws = 0;
  const random = seeded(seed);
  const E = load({ random: () => { draws++; return random(); } });
  const r = E.makeSet(E.parseWords(text, finals, form.clues === true), form);
  return { r: plain(r), draws };
}

// The single puzzle's rules, version by version: size, letters, places spelling the words (the
// record's words are the placed ones), directions of the level, every word read once.
function checkVersion(p, read, label) {
  const n = p.grid.length;
  for (const row of p.grid) {
    assert.equal(row.length, n, label);
    for (const l of row) assert.match(l, /^[א-ת]$/, label);
  }
  const entries = new Map(read.list.map((w) => [w.show, w.letters]));
  const dirs = W.DIRS[p.level].map(([dr, dc]) => `${dr},${dc}`);
  for (const pl of p.places) assert.ok(dirs.includes(`${pl.dr},${pl.dc}`), `${label}: direction on ${p.level}`);
  assert.deepEqual(spelled(p).sort(), p.words.map((w) => entries.get(w).join("")).sort(), label);
  let once = 0;
  for (const w of p.words) once += countPlain(p.grid, entries.get(w)) === 1;
  return once === p.words.length;
}

// Share of a's words that lie at the same place and direction in b (words told apart by letters).
function sameShare(a, b) {
  const at = (p) => new Map(spelled(p).map((w, i) => [w, JSON.stringify(p.places[i])]));
  const A = at(a);
  const B = at(b);
  let same = 0;
  for (const [word, place] of A) same += B.get(word) === place;
  return same / A.size;
}

test("one version with the options off is makePuzzle, draw for draw", () => {
  const cases = [
    ["easy", 0, randomWords(seeded(315), 10, 5)],
    ["hard", 0, randomWords(seeded(1248), 40, 8)],
    ["hard", 12, randomWords(seeded(1248), 40, 8)], // drops
    ["medium", 8, randomWords(seeded(255), 8, (i) => 3 + i)], // too long
    ["medium", 0, ["שלום"]], // too few
  ];
  for (const [level, size, words] of cases) {
    for (const seed of [1, 2]) {
      const form = { ...FORM, level, size };
      const text = words.join("\n");
      let draws = 0;
      const random = seeded(seed);
      const E = load({ random: () => { draws++; return random(); } });
      const single = plain(E.makePuzzle(E.parseWords(text, true), form));
      for (const extra of [{}, OFF]) {
        const { r, draws: setDraws } = run(seed, text, { ...form, ...extra });
        assert.deepEqual(r, { notes: single.notes, puzzles: single.puzzle && [single.puzzle] }, `${level} ${size} ${seed}`);
        assert.equal(setDraws, draws);
        if (r.puzzles) assert.deepEqual(Object.keys(r.puzzles[0]), SEVEN);
      }
    }
  }
});

test("every version of a 40-version set meets the single puzzle's rules; few placements repeat", () => {
  const text = randomWords(seeded(1248), 40, 8).join("\n");
  const read = W.parseWords(text, true);
  const { r } = run(7, text, { ...FORM, level: "hard", versions: 40 });
  assert.deepEqual(r.notes, []);
  assert.equal(r.puzzles.length, 40);
  const n = r.puzzles[0].grid.length;
  let once = 0;
  r.puzzles.forEach((p, i) => {
    const label = `version ${i + 1}`;
    assert.deepEqual(Object.keys(p), [...SEVEN, "label"], label);
    assert.equal(p.label, W.versionLabel(i + 1));
    assert.deepEqual([p.title, p.level, p.showList, p.solution], ["כיתה ג", "hard", true, false], label);
    assert.equal(p.grid.length, n, "one size for the whole set");
    assert.equal(p.words.length, 40, label);
    once += checkVersion(p, read, label);
  });
  assert.equal(once, 40, "every word once in every version");
  assert.equal(new Set(r.puzzles.map((p) => digest(p.grid))).size, 40, "no two versions alike");
  let sum = 0;
  let pairs = 0;
  for (let i = 0; i < 40; i++) for (let j = i + 1; j < 40; j++, pairs++) sum += sameShare(r.puzzles[i], r.puzzles[j]);
  assert.ok(sum / pairs < 0.1, `same place and direction: ${((sum / pairs) * 100).toFixed(1)} % on average`);
});

test("same level on a fixed board: drops are named with their version", () => {
  // On 8×8 an 8-letter word takes a whole line; versions must drop words, each its own.
  const eights = randomWords(seeded(101), 12, 8);
  const read = W.parseWords(eights.join("\n"), true);
  const { r } = run(3, eights.join("\n"), { ...FORM, size: 8, versions: 3 });
  assert.equal(r.puzzles.length, 3);
  // One note a version, naming all its dropped words (each in an isolate), and a board for them.
  const drop = /^בגרסה ([אבג])׳: המיל(?:ה|ים) (.+) לא נכנס(?:ה|ו) ללוח של 8 × 8\. אפשר לבחור לוח של (\d+) × \3, שבו (?:היא נכנסת|כולן נכנסות), או להוריד מילים\.$/;
  const dropped = { א: [], ב: [], ג: [] };
  for (const note of r.notes) {
    const m = drop.exec(note);
    assert.ok(m, note);
    assert.equal(dropped[m[1]].length, 0, "one note for " + m[1]);
    dropped[m[1]].push(...[...m[2].matchAll(/\u2068([^\u2069]*)\u2069/g)].map((x) => x[1]));
  }
  r.puzzles.forEach((p, i) => {
    const label = W.versionLabel(i + 1);
    checkVersion(p, read, label);
    assert.equal(p.grid.length, 8);
    assert.deepEqual([...p.words, ...dropped[label[0]]].sort(), eights.slice().sort(), label);
  });
  assert.ok(Object.values(dropped).every((d) => d.length > 0), JSON.stringify(dropped));
});

test("level mode: easy, medium and hard, each at its own automatic size", () => {
  const text = randomWords(seeded(471), 15, 6).join("\n");
  const read = W.parseWords(text, false);
  for (const extra of [{ versions: 5 }, {}]) {
    const { r } = run(5, text, { ...FORM, finals: false, versionMode: "levels", ...extra });
    assert.deepEqual(r.puzzles.map((p) => [p.level, p.label]), [["easy", "קלה"], ["medium", "בינונית"], ["hard", "קשה"]]);
    for (const p of r.puzzles) {
      checkVersion(p, read, p.level);
      assert.equal(p.grid.length, W.autoSize(6, 90, p.level), p.level);
      assert.equal(p.words.length, 15);
    }
  }
});

test("clues: the answers in the teacher's order, each with its clue; dropped words drop theirs", () => {
  const text = "תפוח = 🍎\nבננה = 🍌 yellow\nענבים\nאבטיח = פרי גדול, ירוק מבחוץ\nאבוקדו = avocado";
  const { r } = run(4, text, { ...FORM, clues: true });
  assert.deepEqual(r.notes, []);
  const [p] = r.puzzles;
  assert.deepEqual(Object.keys(p), [...SEVEN, "clues"]);
  assert.deepEqual(p.words, ["תפוח", "בננה", "ענבים", "אבטיח", "אבוקדו"]);
  assert.deepEqual(p.clues, ["🍎", "🍌 yellow", "ענבים", "פרי גדול, ירוק מבחוץ", "avocado"]);
  // On a fixed 5×5 the six-letter word is left out, with its clue; a set labels every version.
  const small = run(4, text + "\nא = a\n= x", { ...FORM, clues: true, size: 5, versions: 2 }).r;
  assert.deepEqual(small.notes, [
    "מילה קצרה מדי (פחות משתי אותיות) לא נכנסה: \u2068א\u2069.",
    "שורה בלי מילה או בלי רמז לא נכנסה: \u2068= x\u2069.",
    "לא נכנסה כי היא ארוכה מהלוח: \u2068אבוקדו\u2069. אפשר לבחור לוח גדול יותר.",
  ]);
  for (const v of small.puzzles) {
    assert.deepEqual(Object.keys(v), [...SEVEN, "label", "clues"]);
    assert.deepEqual(v.words, ["תפוח", "בננה", "ענבים", "אבטיח"]);
    assert.deepEqual(v.clues, ["🍎", "🍌 yellow", "ענבים", "פרי גדול, ירוק מבחוץ"]);
  }
  // A clue cut to 60 characters is noted.
  const long = run(4, `תפוח = ${"x".repeat(70)}\nבננה`, { ...FORM, clues: true }).r;
  assert.deepEqual(long.notes, ["הרמז של המילה הזאת ארוך מ־60 תווים וקוצר: \u2068תפוח\u2069."]);
  assert.equal(long.puzzles[0].clues[0], "x".repeat(60));
});

test("the clue notes for 1, 2 and 5 lines: singular for one, each line isolated", () => {
  const shows = ["= x", "תפוח", "dog 5", "ב", "ג"];
  const listed = (k) => shows.slice(0, k).map((s) => `\u2068${s}\u2069`).join(", ");
  for (const k of [1, 2, 5]) {
    const one = k === 1;
    assert.equal(W.CLUE_NOTE.empty(shows.slice(0, k)), (one ? "שורה בלי מילה או בלי רמז לא נכנסה: "
      : "שורות בלי מילה או בלי רמז לא נכנסו: ") + listed(k) + ".", `empty ${k}`);
    assert.equal(W.CLUE_NOTE.cut(shows.slice(0, k)), (one ? "הרמז של המילה הזאת ארוך מ־60 תווים וקוצר: "
      : "הרמזים של המילים האלה ארוכים מ־60 תווים וקוצרו: ") + listed(k) + ".", `cut ${k}`);
  }
});

test("a message set: one size, every version spells the message", () => {
  const text = "שולחן\nמחברת\nעיפרון\nמחק\nספר\nתיק\nכיתה\nמורה\nתלמיד\nסרגל";
  const read = W.parseWords(text, true);
  // The first 20 or more letters of a sentence that fit these words.
  const sentence = "כל הכבוד מצאתם את כל המילים בתפזורת של כיתה ג ושל כל בית הספר שלנו";
  let message = "";
  for (const ch of sentence) {
    message += ch;
    if (W.messageLetters(message, true).length >= 20 && W.messageFit(read, { ...FORM, message }).fits) break;
  }
  assert.equal(W.messageFit(read, { ...FORM, message }).fits, true, message);
  const { r } = run(9, text, { ...FORM, versions: 6, message });
  assert.equal(r.puzzles.length, 6);
  const n = r.puzzles[0].grid.length;
  for (const p of r.puzzles) {
    assert.deepEqual(Object.keys(p), [...SEVEN, "label", "message"]);
    assert.equal(p.grid.length, n, "one size for the whole set");
    assert.equal(p.message, message);
    assert.equal(freeLetters(p).slice(0, W.messageLetters(message, true).length), W.messageLetters(message, true), p.label);
    assert.equal(checkVersion(p, read, p.label), true, p.label);
  }
  assert.equal(new Set(r.puzzles.map((p) => digest(p.grid))).size, 6);
});
