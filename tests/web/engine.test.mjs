// Puzzle construction: tables, sizes, notes, drops, filling, the uniqueness test and invariants over many
// seeded builds.
import test from "node:test";
import assert from "node:assert/strict";
import { load, plain, seeded, randomWords, countPlain, FINAL_FORMS } from "./harness.mjs";

const W = load();
const FORM = { level: "medium", finals: true, size: 0, title: "", showList: true, solution: true };

// makePuzzle on a word list given as text, as the page would read it.
function make(E, text, form = {}) {
  const f = { ...FORM, ...form };
  return E.makePuzzle(E.parseWords(text, f.finals), f);
}
const word = (len, seed) => randomWords(seeded(seed), 1, len)[0];
// The one note on the words a full board of n × n left out, in the order they were dropped; with
// the board that would hold them all (its size read from the note, and returned), or none.
function dropped(note, shows, n) {
  const named = shows.length === 1 ? `המילה ${items(shows[0])} לא נכנסה`
    : `המילים ${items(...shows.slice(0, -1))} ו${items(shows.at(-1))} לא נכנסו`;
  const m = note.match(/ אפשר לבחור לוח של (\d+) × \1, שבו (?:היא נכנסת|כולן נכנסות), או להוריד מילים\.$| אפשר להוריד מילים\.$/);
  assert.ok(m, note);
  assert.equal(note.slice(0, m.index), `${named} ללוח של ${n} × ${n}.`);
  return m[1] === undefined ? 0 : Number(m[1]);
}
const FAIL = "לא הצלחנו לבנות תפזורת. אפשר לבחור לוח גדול יותר או פחות מילים.";
const FEW = "צריך לפחות שתי מילים.";
// The teacher's entries as a note lists them: each in an isolate of its own.
const items = (...shows) => shows.map((show) => `\u2068${show}\u2069`).join(", ");

test("tables: DIRS, LEVELS, ABC, HINTS", () => {
  assert.deepEqual(plain(W.DIRS), {
    easy: [[0, 1], [1, 0]],
    medium: [[0, 1], [1, 0], [1, 1], [1, -1]],
    hard: [[0, 1], [1, 0], [1, 1], [1, -1], [0, -1], [-1, 0], [-1, -1], [-1, 1]],
  });
  assert.deepEqual(plain(W.LEVELS), {
    easy: { k: 2.3, add: 0, mix: 0.15, decoys: false },
    medium: { k: 1.9, add: 0, mix: 0.4, decoys: false },
    hard: { k: 1.6, add: 1, mix: 0.7, decoys: true },
  });
  assert.equal(W.ABC.length, 87);
  const weights = { ו: 8, י: 8, ה: 6, ל: 6, מ: 6, א: 5, נ: 5, ר: 5, ש: 5, ת: 5, ב: 4, ד: 3, כ: 3, ע: 3,
    ג: 2, ח: 2, ט: 2, ס: 2, פ: 2, צ: 2, ק: 2, ז: 1 };
  const counts = {};
  for (const l of W.ABC) counts[l] = (counts[l] || 0) + 1;
  assert.deepEqual(counts, weights);
  assert.deepEqual(plain(W.HINTS), {
    easy: "מילים רק מימין לשמאל ומלמעלה למטה. מתאים לילדים.",
    medium: "נוספים גם אלכסונים יורדים.",
    hard: "מילים בכל הכיוונים, גם הפוך ובאלכסון עולה, עם אותיות מטעות.",
  });
});

test("rnd and shuffle: Fisher–Yates from the end with floor(random × k)", () => {
  const draws = [0, 0.999, 0.5, 0.34];
  const E = load({ random: () => draws.shift() });
  assert.deepEqual(plain(E.shuffle(["a", "b", "c", "d"])), ["d", "b", "c", "a"]); // j = 0, 2, 1
  assert.equal(E.rnd(3), 1); // floor(0.34 × 3)
});

test("automatic sizes by word count and longest word", () => {
  const table = [
    // [words, letters each, easy, medium, hard]
    [10, 4, 10, 9, 8],
    [10, 5, 11, 10, 9],
    [20, 6, 17, 16, 14],
    [40, 8, 20, 20, 20],
  ];
  for (const [count, len, ...sizes] of table) {
    ["easy", "medium", "hard"].forEach((level, i) => {
      assert.equal(W.autoSize(len, count * len, level), sizes[i], `${count}×${len} ${level}`);
      if (count <= 20) {
        // The whole build lands on the starting size (these lists fit at once).
        for (let seed = 1; seed <= 3; seed++) {
          const text = randomWords(seeded(seed * 7 + len), count, len).join("\n");
          assert.equal(make(load({ seed }), text, { level }).puzzle.grid.length, sizes[i], `${count}×${len} ${level}`);
        }
      }
    });
  }
  // Two words of 12 and 3 letters: the longest word (+1 on hard) rules.
  const text = [word(12, 1), word(3, 2)].join(",");
  for (const [level, n] of [["easy", 12], ["medium", 12], ["hard", 13]]) {
    assert.equal(make(load(), text, { level }).puzzle.grid.length, n, level);
  }
  // Words of 21 and 22 letters: 20 fails at once, the board grows to 21 or 22.
  for (const level of ["easy", "medium", "hard"]) {
    for (const len of [21, 22]) {
      const r = make(load(), [word(len, 3), word(4, 4)].join("\n"), { level });
      assert.equal(r.puzzle.grid.length, len, level);
      assert.deepEqual(plain(r.notes), []);
    }
  }
});

test("fixed size: words longer than the board are left out with one note", () => {
  const long = word(10, 5);
  const long2 = word(9, 6);
  const note = (list) => `לא נכנסה כי היא ארוכה מהלוח: ${list}. אפשר לבחור לוח גדול יותר.`;
  const notes = (list) => `לא נכנסו כי הן ארוכות מהלוח: ${list}. אפשר לבחור לוח גדול יותר.`;
  // Only one word remains: that note alone, nothing built.
  let r = make(W, `${long}\nשלום`, { size: 8 });
  assert.equal(r.puzzle, null);
  assert.deepEqual(plain(r.notes), [note(items(long))]);
  // Enough remain: the note stays and the build goes on; the list is in sorted (longest first) order.
  r = make(W, `ילד\n${long2}\nשלום\n${long}`, { size: 8 });
  assert.deepEqual(plain(r.notes), [notes(items(long, long2))]);
  assert.equal(r.puzzle.grid.length, 8);
  assert.deepEqual(plain(r.puzzle.words).sort(), ["ילד", "שלום"]);
});

test("notes before the build: too short, more than 40, fewer than 2", () => {
  const many = randomWords(seeded(9), 43, 3).join("\n");
  const cases = [
    // [text, notes, built]
    ["שלום", [FEW], false],
    ["", [FEW], false],
    ["א\nשלום\nא", [`מילים קצרות מדי (פחות משתי אותיות) לא נכנסו: ${items("א", "א")}.`, FEW], false],
    // Latin letters have a reason of their own; a Latin entry with a Hebrew letter is too short.
    ["א\nשלום\nabc\nא\nUSA b", [`הלוח בנוי מאותיות עבריות, ולכן המילים באותיות לועזיות לא נכנסו: ${items("abc", "USA b")}.`,
      `מילים קצרות מדי (פחות משתי אותיות) לא נכנסו: ${items("א", "א")}.`, FEW], false],
    ["dog\nשלום\nבית\nA ב", [`הלוח בנוי מאותיות עבריות, ולכן המילה באותיות לועזיות לא נכנסה: ${items("dog")}.`,
      `מילה קצרה מדי (פחות משתי אותיות) לא נכנסה: ${items("A ב")}.`], true],
    [`ב\n${many}`, [`מילה קצרה מדי (פחות משתי אותיות) לא נכנסה: ${items("ב")}.`, "אפשר עד 40 מילים, אז 3 המילים האחרונות לא נכנסו."], true],
  ];
  for (const [text, notes, built] of cases) {
    const r = make(W, text, { level: "hard" });
    assert.deepEqual(plain(r.notes), notes, text.slice(0, 12));
    assert.equal(r.puzzle !== null, built);
  }
});

// The notes that count the teacher's words agree with their number: the singular for one word.
test("notes for 1, 2 and 5 words: singular for one, the plural otherwise", () => {
  const shows = ["א", "abc", "5", "ב ג", "x"];
  const cases = [
    // [count, short, extra, long]
    [1, `מילה קצרה מדי (פחות משתי אותיות) לא נכנסה: ${items("א")}.`,
      "אפשר עד 40 מילים, ולכן המילה האחרונה לא נכנסה.",
      `לא נכנסה כי היא ארוכה מהלוח: ${items("א")}. אפשר לבחור לוח גדול יותר.`],
    [2, `מילים קצרות מדי (פחות משתי אותיות) לא נכנסו: ${items("א", "abc")}.`,
      "אפשר עד 40 מילים, אז 2 המילים האחרונות לא נכנסו.",
      `לא נכנסו כי הן ארוכות מהלוח: ${items("א", "abc")}. אפשר לבחור לוח גדול יותר.`],
    [5, `מילים קצרות מדי (פחות משתי אותיות) לא נכנסו: ${items(...shows)}.`,
      "אפשר עד 40 מילים, אז 5 המילים האחרונות לא נכנסו.",
      `לא נכנסו כי הן ארוכות מהלוח: ${items(...shows)}. אפשר לבחור לוח גדול יותר.`],
  ];
  for (const [count, short, extra, long] of cases) {
    const some = shows.slice(0, count);
    assert.equal(W.NOTE.short(some), short, `short ${count}`);
    assert.equal(W.NOTE.extra(count), extra, `extra ${count}`);
    assert.equal(W.NOTE.long(some), long, `long ${count}`);
  }
  // As a build reaches them: one word past the 40 (random words may also make a pair with its note).
  const r = make(W, randomWords(seeded(4), 41, 3).join("\n"));
  assert.deepEqual(plain(r.notes).filter((note) => note.startsWith("אפשר עד 40")),
    ["אפשר עד 40 מילים, ולכן המילה האחרונה לא נכנסה."]);
});

test("drops: a word too long for 22 drops the shortest words one by one, then fails", () => {
  const words = [word(3, 11), word(23, 12), word(4, 13), word(5, 14), word(3, 15)];
  const r = make(W, words.join("\n"));
  // Sorted: 23, 5, 4, 3 (first in text), 3 (last in text); drops take the last until 2 remain.
  assert.equal(r.notes.length, 2, plain(r.notes).join("\n"));
  assert.equal(dropped(r.notes[0], [words[4], words[0], words[2]], 22), 0, "no board is larger");
  assert.equal(r.notes[1], FAIL);
  assert.equal(r.puzzle, null);
});

test("drops: a fixed board too small for all words keeps the longest ones that fit", () => {
  for (let seed = 1; seed <= 5; seed++) {
    // On 8×8 an 8-letter word takes a whole line; crossing lines rarely agree, so words must go.
    const eights = randomWords(seeded(100 + seed), 12, 8);
    const seven = randomWords(seeded(200 + seed), 1, 7)[0];
    const text = [eights[0], seven, ...eights.slice(1)];
    const r = make(load({ seed }), text.join("\n"), { size: 8, level: "medium" });
    const sorted = [...eights, seven];
    const kept = r.placed.length;
    assert.ok(r.puzzle && kept >= 2 && kept <= 10, `kept ${kept}`);
    assert.deepEqual(plain(r.placed.map((w) => w.show)), sorted.slice(0, kept));
    // One note names them all, the 7-letter word first, and the board that holds them all.
    assert.equal(r.notes.length, 1, plain(r.notes).join("\n"));
    const fits = dropped(r.notes[0], sorted.slice(kept).reverse(), 8);
    assert.ok(fits > 8 && fits <= 22, r.notes[0]);
    assert.equal(r.puzzle.grid.length, 8);
    const all = make(load({ seed }), text.join("\n"), { size: fits, level: "medium" });
    assert.equal(all.placed.length, sorted.length, `all ${sorted.length} words on ${fits} × ${fits}`);
  }
});

test("countIn equals the plain definition on random grids", () => {
  const random = seeded(42);
  const pick = (s) => s[Math.floor(random() * s.length)];
  let checked = 0;
  for (let i = 0; i < 400; i++) {
    const n = 1 + Math.floor(random() * 12);
    const letters = "אבג".slice(0, 1 + Math.floor(random() * 3)); // few letters: many matches
    const g = Array.from({ length: n }, () => Array.from({ length: n }, () => pick(letters)));
    for (let j = 0; j < 10; j++) {
      const len = 1 + Math.floor(random() * 5);
      let w = Array.from({ length: len }, () => pick(letters));
      if (j % 3 === 0) w = [...w, ...w.slice(0, -1).reverse()]; // palindromes
      const exact = countPlain(g, w);
      assert.equal(W.countIn(g, w), exact, JSON.stringify({ g, w }));
      for (const stop of [1, 2, 3]) assert.equal(W.countIn(g, w, stop), Math.min(exact, stop));
      checked += exact > 1;
    }
  }
  assert.ok(checked > 500, "the grids give many repeated words");
});

test("countIn: a palindrome placed once counts 1", () => {
  const g = [
    ["א", "ב", "א", "ג"],
    ["ד", "ה", "ו", "ז"],
    ["ח", "ט", "י", "כ"],
    ["ל", "מ", "נ", "ס"],
  ];
  assert.equal(W.countIn(g, [..."אבא"]), 1);
  assert.equal(W.countIn(g, [..."אב"]), 2); // from (0,0) leftwards on the page and from (0,2) back
  assert.equal(W.countIn(g, [..."בא"]), 2);
  assert.equal(W.countIn(g, [..."הט"]), 1);
  assert.equal(W.countIn(g, [..."יכס"]), 0);
  // A palindrome word survives the whole build's uniqueness test.
  let tested = 0;
  for (let seed = 1; seed <= 10; seed++) tested += make(load({ seed }), "אבגבא\nשולחן\nמחברת").tested;
  assert.ok(tested >= 8, `tested ${tested}/10`);
});

test("tryBuild: illegal starts", () => {
  const entry = (s) => ({ show: s, letters: [...s] });
  // No start inside the board.
  assert.equal(W.tryBuild([entry("אבגדה")], 4, "hard"), null);
  // A word never lies wholly on letters already there (בג inside אבגד), even on hard, which seeks
  // the largest overlap.
  for (let seed = 1; seed <= 30; seed++) {
    const b = plain(load({ seed }).tryBuild([entry("אבגד"), entry("בג")], 4, "hard"));
    const cells = (x) => Array.from({ length: x.n }, (_, k) => `${x.r + x.dr * k},${x.c + x.dc * k}`);
    const first = new Set(cells(b.places[0]));
    assert.ok(!cells(b.places[1]).every((c) => first.has(c)), `seed ${seed}`);
  }
});

test("tryBuild: a failed attempt leaves its most words in `partial`, with the same draws", () => {
  // Twelve 8-letter words never all fit on 8×8: each attempt fails part of the way.
  const words = randomWords(seeded(7), 12, 8).map((w) => ({ show: w, letters: [...w] }));
  const n = 8;
  for (const [level, seed] of [["medium", 1], ["hard", 2], ["easy", 3]]) {
    const draws = [0, 0];
    const run = (i, partial) => {
      const random = seeded(seed);
      const E = load({ random: () => { draws[i]++; return random(); } });
      const out = [];
      for (let attempt = 0; attempt < 10; attempt++) out.push(E.tryBuild(words, n, level, undefined, undefined, partial));
      return out;
    };
    const partial = { reach: 0, cells: null, places: null };
    assert.deepEqual(plain(run(0, partial)), plain(run(1)), level);
    assert.equal(draws[0], draws[1], level);
    assert.ok(partial.reach >= 2 && partial.reach < words.length, `${level}: reach ${partial.reach}`);
    // The cells hold exactly the first `reach` words at their places, each read once.
    assert.equal(partial.places.length, partial.reach);
    const g = Array.from({ length: n }, (_, r) => Array.from(partial.cells.subarray(r * n, r * n + n), (x) => (x === 0 ? "" : String.fromCharCode(x))));
    const covered = new Set();
    partial.places.forEach((p, i) => {
      for (let k = 0; k < p.n; k++) {
        assert.equal(g[p.r + p.dr * k][p.c + p.dc * k], words[i].letters[k], level);
        covered.add((p.r + p.dr * k) * n + p.c + p.dc * k);
      }
      assert.equal(countPlain(g, words[i].letters), 1, `${level}: ${words[i].show}`);
    });
    assert.equal(g.flat().filter((l) => l !== "").length, covered.size, level);
  }
});

test("tryBuild: overlap preference (hard seeks the largest with p = 0.6, medium none, easy avoids)", () => {
  const entry = (x) => ({ show: x, letters: [...x] });
  const n = 10;
  for (const [level, lo, hi] of [["hard", 0.52, 0.68], ["medium", 0, 0.05], ["easy", 0, 0]]) {
    let trials = 0;
    let hits = 0;
    for (let seed = 1; trials < 500 && seed < 5000; seed++) {
      const b = plain(load({ seed }).tryBuild([entry("אבגדהוזחטי"), entry("כא")], n, level));
      const [p, q] = b.places;
      const g = Array.from({ length: n }, () => Array(n).fill(""));
      for (let k = 0; k < p.n; k++) g[p.r + p.dr * k][p.c + p.dc * k] = "אבגדהוזחטי"[k];
      // Overlaps of every legal start of כא in the direction that was used.
      const overlaps = [];
      for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) {
        const r1 = r + q.dr;
        const c1 = c + q.dc;
        if (r1 < 0 || r1 >= n || c1 < 0 || c1 >= n || g[r][c] !== "") continue;
        if (g[r1][c1] === "" || g[r1][c1] === "א") overlaps.push(g[r1][c1] === "א" ? 1 : 0);
      }
      if (!overlaps.includes(1)) continue;
      trials++;
      hits += g[q.r + q.dr][q.c + q.dc] === "א";
    }
    assert.ok(hits / trials >= lo && hits / trials <= hi, `${level}: ${hits}/${trials}`);
  }
});

// A grid of rows as the flat letter codes the filling works on (0 = empty), and back.
const codes = (g) => Uint16Array.from(g.flat(), (l) => (l === "" ? 0 : l.charCodeAt(0)));
const rowsOf = (cells, n) => Array.from({ length: n }, (_, r) => Array.from(cells.subarray(r * n, r * n + n), (x) => (x === 0 ? "" : String.fromCharCode(x))));
const entry = (s) => ({ show: s, letters: [...s] });

test("addDecoys: prefixes of words of 4+ letters, only on empty cells", () => {
  const lengths = { 2: 0, 3: 0 };
  for (let seed = 1; seed <= 200; seed++) {
    const E = load({ seed });
    const g = Array.from({ length: 6 }, () => Array(6).fill(""));
    g[2][2] = "ש"; // a letter already there stays
    const words = [entry("גדו"), entry("אבגד")];
    const cells = codes(g);
    E.addDecoys(cells, 6, words, E.readingIndex(words, Infinity));
    const out = rowsOf(cells, 6);
    assert.equal(out[2][2], "ש");
    const written = [];
    out.forEach((row, r) => row.forEach((l, c) => { if (l && !(r === 2 && c === 2)) written.push([r, c, l]); }));
    // The 3-letter word has no decoy; the 4-letter one a line of אב or אבג.
    const text = written.map((x) => x[2]).sort().join("");
    assert.ok(text === "אב" || text === "אבג", text);
    const a = written.find((x) => x[2] === "א");
    const b = written.find((x) => x[2] === "ב");
    const [dr, dc] = [b[0] - a[0], b[1] - a[1]];
    assert.ok(Math.abs(dr) <= 1 && Math.abs(dc) <= 1);
    if (text.length === 3) assert.deepEqual(written.find((x) => x[2] === "ג").slice(0, 2), [b[0] + dr, b[1] + dc]);
    lengths[text.length]++;
  }
  assert.ok(lengths[2] > 60 && lengths[3] > 60, JSON.stringify(lengths));
  // No room at all: nothing is written.
  const full = codes(Array.from({ length: 5 }, () => Array(5).fill("ת")));
  const words = [entry("אבגדה")];
  W.addDecoys(full, 5, words, W.readingIndex(words, Infinity));
  assert.ok(full.every((x) => x === "ת".charCodeAt(0)));
});

test("addDecoys: a decoy never completes a reading of a listed word", () => {
  // A 4×4 board holding אבגד down its first column and ד beside many empty cells: a decoy אבג
  // ending beside a ד (or a decoy בג next to an א and a ד) would read אבגד a second time, and a
  // decoy holding גד would read the short word again.
  const words = [entry("אבגד"), entry("גד")];
  let decoys = 0;
  for (let seed = 1; seed <= 300; seed++) {
    const E = load({ seed });
    const g = Array.from({ length: 4 }, () => Array(4).fill(""));
    "אבגד".split("").forEach((l, r) => { g[r][0] = l; });
    g[0][3] = "ד";
    g[3][3] = "ד";
    const cells = codes(g);
    E.addDecoys(cells, 4, words, E.readingIndex(words, Infinity));
    const out = rowsOf(cells, 4);
    decoys += out.flat().filter((l) => l !== "").length > 6;
    assert.equal(countPlain(out, [..."אבגד"]), 1, `seed ${seed}: ${JSON.stringify(out)}`);
    assert.equal(countPlain(out, [..."גד"]), 1, `seed ${seed}: ${JSON.stringify(out)}`); // inside אבגד only
  }
  assert.ok(decoys > 100, `${decoys} decoys written`);
});

test("fill: copy of the working grid, share of the words' letters, pool with finals", () => {
  const n = 20;
  const b = { g: Array.from({ length: n }, () => Array(n).fill("")), places: [] };
  b.g[0][0] = "ק";
  // A word longer than the board is never read on it, so no letter is ever drawn again.
  const words = [entry("ז".repeat(21))];
  for (const [level, mix] of [["easy", 0.15], ["medium", 0.4], ["hard", 0.7]]) {
    for (const finals of [false, true]) {
      let z = 0;
      let fin = 0;
      let cells = 0;
      for (let seed = 1; seed <= 10; seed++) {
        const g = load({ seed }).fill(b, words, level, finals);
        assert.equal(g[0][0], "ק");
        for (const row of g) for (const l of row) {
          assert.match(l, /^[א-ת]$/);
          z += l === "ז";
          fin += FINAL_FORMS.includes(l);
          cells++;
        }
      }
      const pool = finals ? 92 : 87;
      const expect = mix + (1 - mix) / pool; // ז is once in the pool
      assert.ok(Math.abs(z / cells - expect) < 0.03, `${level} ${z / cells} vs ${expect}`);
      if (finals) assert.ok(Math.abs(fin / cells - (1 - mix) * 5 / pool) < 0.02, `${level} finals ${fin / cells}`);
      else assert.equal(fin, 0);
    }
  }
  assert.ok(b.g[1].every((l) => l === ""), "the working grid is unchanged");
});

test("fill: no filled letter completes a reading; the letters' shares hold among the rest", () => {
  // The words' own letters make up most of a hard filling, yet no two ז stand side by side in any
  // direction (זז would be read), and beside the placed לב no ל or ב completes it a second time.
  const n = 12;
  const b = { g: Array.from({ length: n }, () => Array(n).fill("")), places: [] };
  b.g[5][5] = "ל";
  b.g[5][6] = "ב";
  const words = [entry("זז"), entry("לב")];
  const tally = {};
  for (let seed = 1; seed <= 40; seed++) {
    const g = load({ seed }).fill(b, words, "hard", false);
    assert.equal(countPlain(g, [..."זז"]), 0, `seed ${seed}`);
    assert.equal(countPlain(g, [..."לב"]), 1, `seed ${seed}`);
    for (const l of g.flat()) tally[l] = (tally[l] || 0) + 1;
  }
  // The words' letters are still drawn far above the pool's share (ז is 1 in 87 there), and
  // letters that complete nothing keep their pool weights (י is 8 in 87, ט 2 in 87).
  const cells = 40 * n * n;
  assert.ok(tally["ז"] / cells > 0.1, `ז ${tally["ז"] / cells}`);
  assert.ok(Math.abs(tally["י"] / tally["ט"] - 4) < 1, `י/ט ${tally["י"] / tally["ט"]}`);
});

test("a word inside another, or another read backwards: a note as the words are read, and no more readings than that", () => {
  const inside = (a, b) => `המילה "${a}" נמצאת בתוך המילה "${b}", ולכן תופיע בלוח יותר מפעם אחת. כדי שכל מילה תופיע רק פעם אחת, הורידו אחת מהן.`;
  const insideBack = (a, b) => `המילה "${a}" נמצאת בתוך המילה "${b}" בקריאה הפוכה, ולכן תופיע בלוח יותר מפעם אחת. כדי שכל מילה תופיע רק פעם אחת, הורידו אחת מהן.`;
  const reversed = (a, b) => `המילה "${a}" היא המילה "${b}" בקריאה הפוכה, ולכן כל אחת מהן תופיע בלוח פעמיים. כדי שכל מילה תופיע רק פעם אחת, הורידו אחת מהן.`;
  const cases = [
    // [words, notes, each word's readings]
    [["שלום", "שלו", "מחברת"], [inside("שלו", "שלום")], [1, 2, 1]],
    [["אבא", "אב"], [inside("אב", "אבא")], [1, 3]], // אב forwards from the first א, backwards from the last
    [["שמש", "שמשון", "ירח"], [inside("שמש", "שמשון")], [2, 1, 1]],
    [["אבגד", "דגבא", "מחברת"], [reversed("אבגד", "דגבא")], [2, 2, 1]],
    [["רכבת", "בכר", "מחברת"], [insideBack("בכר", "רכבת")], [1, 2, 1]],
    [["אבגבא", "שולחן", "מחברת"], [], [1, 1, 1]], // a palindrome is no pair of its own
  ];
  for (const [words, notes, counts] of cases) {
    for (const level of ["easy", "medium", "hard"]) {
      for (let seed = 1; seed <= 5; seed++) {
        const r = make(load({ seed }), words.join("\n"), { level });
        const label = `${words} ${level} ${seed}`;
        assert.deepEqual(plain(r.notes), notes, label);
        assert.equal(r.tested, true, label);
        words.forEach((w, i) => assert.equal(countPlain(r.puzzle.grid, [...w]), counts[i], `${label}: ${w}`));
      }
    }
  }
});

test("a board that still reads a word twice is never silent: a note names the words", () => {
  // Every two-letter word that starts with א: an empty cell beside an א and another letter can take
  // no letter that completes nothing, so no filling passes.
  const words = [..."בגדהוזחטיכלמנסעפצקרשת"].map((l) => "א" + l);
  const twice = (shows) => (shows.length === 1
    ? `המילה "${shows[0]}" מופיעה בלוח יותר מפעם אחת: ערבבו מחדש או הורידו אותה מהרשימה.`
    : `המילים ${shows.map((s) => `"${s}"`).join(", ")} מופיעות בלוח יותר מפעם אחת: ערבבו מחדש או הורידו אותן מהרשימה.`);
  for (let seed = 1; seed <= 3; seed++) {
    const r = make(load({ seed }), words.join("\n"), { level: "medium", finals: false });
    assert.equal(r.tested, false);
    assert.ok(r.puzzle, "the board is still built");
    const repeated = r.placed.map((w) => w.show).filter((w) => countPlain(r.puzzle.grid, [...w]) > 1);
    assert.ok(repeated.length > 0);
    assert.deepEqual(plain(r.notes), [twice(repeated)]);
  }
  assert.equal(W.NOTE.twice(["סוס"]), twice(["סוס"]));
});

test("the word list is sorted by the Hebrew collation, not by code points", () => {
  const r = make(W, "צהלה\nצה״ל\nok טוב\nאבא\nמלכה\nמלך ב");
  const expected = ["אבא", "מלך ב", "מלכה", "צה״ל", "צהלה", "ok טוב"];
  assert.deepEqual(plain(r.puzzle.words), expected);
  assert.notDeepEqual([...expected].sort(), expected);
});

// Rebuilds the working grid placement by placement and checks each against the rules of tryBuild.
function replay(level, n, placed, places) {
  const dirs = W.DIRS[level].map(([dr, dc]) => `${dr},${dc}`);
  const g = Array.from({ length: n }, () => Array(n).fill(""));
  const used = dirs.map(() => 0);
  const fitsAt = (w, r, c, dr, dc) => {
    let overlap = 0;
    for (let k = 0; k < w.length; k++) {
      const rr = r + dr * k;
      const cc = c + dc * k;
      if (rr < 0 || rr >= n || cc < 0 || cc >= n) return -1;
      if (g[rr][cc] !== "" && g[rr][cc] !== w[k]) return -1;
      overlap += g[rr][cc] === w[k];
    }
    return overlap === w.length ? -1 : overlap;
  };
  // Whether writing w at a start would let a short word be read more often than before, beyond
  // its readings inside w: tryBuild sets such starts aside.
  const shorts = placed.filter((e) => e.letters.length <= W.SHORT).map((e) => e.letters.join(""));
  const times = (t, x) => t.split(x).length - 1;
  const readsMore = (w, r, c, dr, dc) => {
    const after = g.map((row) => row.slice());
    for (let k = 0; k < w.length; k++) after[r + dr * k][c + dc * k] = w[k];
    const text = w.join("");
    return shorts.some((v) => {
      const back = [...v].reverse().join("");
      const within = v === text ? 1 : times(text, v) + (back === v ? 0 : times(text, back));
      return countPlain(after, [...v]) - countPlain(g, [...v]) > within;
    });
  };
  // The overlaps of w's legal starts in direction di; with `aside`, without those set aside.
  const starts = (w, di, aside) => {
    const [dr, dc] = dirs[di].split(",").map(Number);
    const out = [];
    for (let r = 0; r < n; r++) for (let c = 0; c < n; c++) {
      const o = fitsAt(w, r, c, dr, dc);
      if (o >= 0 && !(aside && readsMore(w, r, c, dr, dc))) out.push(o);
    }
    return out;
  };
  places.forEach((p, i) => {
    const w = placed[i].letters;
    assert.equal(p.n, w.length);
    const di = dirs.indexOf(`${p.dr},${p.dc}`);
    assert.ok(di >= 0, `direction ${p.dr},${p.dc} on ${level}`);
    const overlap = fitsAt(w, p.r, p.c, p.dr, p.dc);
    assert.ok(overlap >= 0, "a legal start");
    assert.ok(!readsMore(w, p.r, p.c, p.dr, p.dc), "no start that reads a short word again");
    // The one direction tried is a least-used one; another is taken only when it had no start, or
    // only starts set aside. (The starts set aside are looked for only where the plain rule fails.)
    const least = dirs.map((_, d) => d).filter((d) => used[d] === Math.min(...used));
    const noneIn = (dirsTried) => dirsTried.some((d) => starts(w, d).length === 0) ||
      (!least.includes(di) && dirsTried.some((d) => starts(w, d, true).length === 0));
    const emptyLeast = noneIn(least);
    assert.ok(least.includes(di) || emptyLeast, "least-used direction");
    if (level === "easy" && overlap > 0) {
      const noZero = (d) => starts(w, d).every((o) => o > 0) || starts(w, d, true).every((o) => o > 0);
      const noZeroHere = least.includes(di) && noZero(di);
      const noZeroAnywhere = emptyLeast && dirs.every((_, d) => noZero(d));
      assert.ok(noZeroHere || noZeroAnywhere, "easy: overlap only when unavoidable");
    }
    for (let k = 0; k < w.length; k++) g[p.r + p.dr * k][p.c + p.dc * k] = w[k];
    used[di]++;
  });
  return g;
}

test("invariants over many seeded builds", () => {
  const random = seeded(2024);
  const stats = { builds: 0, tested: 0, finalsSeen: 0, overlaps: { easy: 0, medium: 0, hard: 0 } };
  for (let i = 0; i < 150; i++) {
    const level = ["easy", "medium", "hard"][i % 3];
    const finals = random() < 0.5;
    const size = random() < 0.3 ? 8 + Math.floor(random() * 13) : 0;
    const count = 2 + Math.floor(random() * (i % 5 === 0 ? 39 : 15));
    const words = randomWords(random, count, () => 2 + Math.floor(random() * 8))
      .map((w) => (random() < 0.4 ? w.slice(0, -1) + FINAL_FORMS[Math.floor(random() * 5)] : w));
    const r = make(load({ seed: i }), words.join("\n"), { level, finals, size, title: "  כותרת ", showList: i % 2 === 0 });
    const label = `build ${i}: ${level} finals=${finals} size=${size} words=${count}`;
    for (const note of r.notes) {
      assert.match(note, /^(המיל(ה|ים) .* לא נכנס(ה|ו) ללוח של (\d+) × \4\. אפשר .*\.$|לא נכנסו כי הן ארוכות מהלוח: .*$|המילה ".*" (נמצאת בתוך|היא) המילה ".*")/, label);
    }
    if (!r.puzzle) continue;
    stats.builds++;
    const p = plain(r.puzzle);
    const placed = plain(r.placed);
    assert.deepEqual(Object.keys(p), ["title", "level", "grid", "words", "places", "showList", "solution"]);
    assert.equal(p.title, "כותרת");
    assert.equal(p.level, level);
    assert.equal(p.showList, i % 2 === 0);
    const n = p.grid.length;
    if (size) assert.equal(n, size, label);
    else assert.ok(n >= W.autoSize(placed[0].letters.length, placed.reduce((s, w) => s + w.letters.length, 0), level) && n <= 22, label);
    // Grid n×n of allowed letters only; finals only with the option on.
    for (const row of p.grid) {
      assert.equal(row.length, n);
      for (const l of row) assert.match(l, finals ? /^[א-ת]$/ : /^[אבגדהוזחטיכלמנסעפצקרשת]$/, label);
    }
    stats.finalsSeen += p.grid.flat().some((l) => FINAL_FORMS.includes(l));
    // Every place spells its word, by the rules of tryBuild.
    assert.equal(p.places.length, placed.length);
    for (const pl of p.places) assert.deepEqual(Object.keys(pl), ["r", "c", "dr", "dc", "n"]);
    const g = replay(level, n, placed, p.places);
    p.places.forEach((pl, j) => {
      for (let k = 0; k < pl.n; k++) assert.equal(p.grid[pl.r + pl.dr * k][pl.c + pl.dc * k], placed[j].letters[k], label);
      if (j > 0) assert.ok(pl.n <= p.places[j - 1].n, "longest first");
    });
    stats.overlaps[level] += g.flat().filter((l) => l !== "").length < placed.reduce((s, w) => s + w.letters.length, 0);
    // The word list: the placed words, sorted by the Hebrew collation.
    assert.deepEqual([...p.words].sort(), placed.map((w) => w.show).sort());
    for (let j = 1; j < p.words.length; j++) assert.ok(p.words[j - 1].localeCompare(p.words[j], "he") <= 0, label);
    // The tested filling: every word exactly once, by the plain definition, or as many times as it
    // stands inside the other words (those were named as the words were read).
    const text = placed.map((w) => w.letters.join(""));
    const times = (t, x) => t.split(x).length - 1;
    const floor = (w, i) => 1 + text.reduce((sum, t, j) => {
      const back = [...w].reverse().join("");
      return j === i ? sum : sum + times(t, w) + (back === w ? 0 : times(t, back));
    }, 0);
    const inside = text.filter((w, i) => floor(w, i) > 1).length;
    // (A word dropped later may leave such a note behind.)
    if (inside > 0) assert.ok(r.notes.some((note) => /^המילה ".*" (נמצאת בתוך|היא) המילה/.test(note)), label);
    if (r.tested) {
      stats.tested++;
      text.forEach((w, i) => assert.equal(countPlain(p.grid, [...w]), floor(w, i), label + " " + w));
    }
  }
  assert.ok(stats.builds > 130 && stats.tested === stats.builds && stats.finalsSeen > 20, JSON.stringify(stats));
  assert.ok(stats.overlaps.hard > 10, JSON.stringify(stats)); // hard seeks overlaps
});
