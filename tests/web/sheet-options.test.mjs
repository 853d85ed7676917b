// The pupils' sheets without the level, and the words with their points: what the word box and the
// build give the records. The sheets and the documents that draw them are tested in Chromium
// (tests/e2e/studio-sheet-options.test.mjs) and in LibreOffice (tests/unit/docx).
import test from "node:test";
import assert from "node:assert/strict";
import { load, plain } from "./harness.mjs";

const FORM = { level: "medium", finals: true, size: 0, title: "סוכות", showList: true, solution: true,
  versions: 1, versionMode: "same", message: "", clues: false };
const TEXT = "סֻכָּה\nלוּלָב\nאתרוג\nהַדַס\nעֲרָבָה\nשָׁלוֹם  עֲלֵיכֶם";

test("an entry typed with points keeps them beside its shown text", () => {
  const W = load();
  const cases = [
    // [text, clues, [show, pointed or undefined]...]
    [TEXT, false, [["סכה", "סֻכָּה"], ["לולב", "לוּלָב"], ["אתרוג", undefined], ["הדס", "הַדַס"], ["ערבה", "עֲרָבָה"],
      ["שלום עליכם", "שָׁלוֹם עֲלֵיכֶם"]]],
    // The first of two entries with the same letters wins, points and all.
    ["סֻכָּה, סֻכָה, סכה", false, [["סכה", "סֻכָּה"]]],
    ["בֵּית־סֵפֶר", false, [["בית־ספר", "בֵּית־סֵפֶר"]]], // the maqaf is no point: it stays
    ["כֶּלֶב = dog\nחָתוּל\n  תַּפּוּחַ   =  🍎", true, [["כלב", "כֶּלֶב"], ["חתול", "חָתוּל"], ["תפוח", "תַּפּוּחַ"]]],
  ];
  for (const [text, clues, expected] of cases) {
    const list = plain(W.parseWords(text, true, clues).list);
    assert.deepEqual(list.map((w) => [w.show, w.pointed]), expected, text);
  }
  // Points alone are no answer.
  assert.deepEqual(plain(W.parseWords("ָ = dog", true, true).noClue), ["ָ = dog"]);
});

test("the records show the pointed words only with the option on and a word typed with points", () => {
  const cases = [
    // [text, on, pointedWords expected]
    [TEXT, false, undefined],
    ["סכה\nלולב\nאתרוג", true, undefined],
    [TEXT, true, "sorted"],
  ];
  for (const [text, on, expected] of cases) {
    const W = load({ seed: 7 });
    const read = W.parseWords(text, true);
    const r = W.makeSet(read, { ...FORM, versions: 3 });
    W.withPoints(r.puzzles, W.pointedOf(read.list), on);
    for (const p of plain(r.puzzles)) {
      if (expected === undefined) {
        assert.equal("pointedWords" in p, false, text);
        continue;
      }
      // In the order of the words, each one the word with its points.
      assert.equal(p.pointedWords.length, p.words.length);
      p.pointedWords.forEach((w, i) => assert.equal(w.replace(/[\u0591-\u05BD\u05BF-\u05C7]/g, ""), p.words[i]));
      assert.equal(p.pointedWords[p.words.indexOf("סכה")], "סֻכָּה");
      assert.equal(p.pointedWords[p.words.indexOf("אתרוג")], "אתרוג");
    }
  }
});

test("with the level hidden, a set of the three levels is labelled by letters, and the records say so", () => {
  const cases = [
    // [form, labels]
    [{ versionMode: "levels", versions: 3 }, ["קלה", "בינונית", "קשה"]],
    [{ versionMode: "levels", versions: 3, hideLevel: true }, ["א׳", "ב׳", "ג׳"]],
    [{ versions: 2, hideLevel: true }, ["א׳", "ב׳"]],
    [{ hideLevel: true }, [undefined]],
    [{}, [undefined]],
  ];
  for (const [extra, labels] of cases) {
    const W = load({ seed: 3 });
    const r = plain(W.makeSet(W.parseWords("סכה\nלולב\nאתרוג\nהדס\nערבה", true), { ...FORM, ...extra }));
    assert.deepEqual(r.puzzles.map((p) => p.label), labels, JSON.stringify(extra));
    for (const p of r.puzzles) assert.equal(p.hideLevel, extra.hideLevel, JSON.stringify(extra));
    if (extra.versionMode === "levels") assert.deepEqual(r.puzzles.map((p) => p.level), ["easy", "medium", "hard"]);
  }
});

test("turned on and off over a built set of levels, the option takes the labels with it", () => {
  const W = load({ seed: 3 });
  const r = W.makeSet(W.parseWords("סכה\nלולב\nאתרוג\nהדס\nערבה", true), { ...FORM, versionMode: "levels", versions: 3 });
  const before = JSON.stringify(r.puzzles);
  W.setHideLevel(r.puzzles, true);
  assert.deepEqual(plain(r.puzzles).map((p) => [p.label, p.hideLevel]), [["א׳", true], ["ב׳", true], ["ג׳", true]]);
  W.setHideLevel(r.puzzles, false);
  assert.equal(JSON.stringify(r.puzzles), before);
});

test("the name line: every version's record carries it when asked, and turned off leaves the records as they were", () => {
  for (const extra of [{ versions: 3, nameLine: true }, { versionMode: "levels", versions: 3, nameLine: true }, { nameLine: false }, {}]) {
    const W = load({ seed: 5 });
    const r = plain(W.makeSet(W.parseWords("סכה\nלולב\nאתרוג\nהדס\nערבה", true), { ...FORM, ...extra }));
    for (const p of r.puzzles) assert.equal(p.nameLine, extra.nameLine === true ? true : undefined, JSON.stringify(extra));
  }
  const W = load({ seed: 5 });
  const r = W.makeSet(W.parseWords("סכה\nלולב\nאתרוג\nהדס\nערבה", true), { ...FORM, versions: 2 });
  const before = JSON.stringify(r.puzzles);
  for (const p of r.puzzles) W.setNameLine(p, true);
  assert.deepEqual(plain(r.puzzles).map((p) => p.nameLine), [true, true]);
  for (const p of r.puzzles) W.setNameLine(p, false);
  assert.equal(JSON.stringify(r.puzzles), before);
});
