// Word input: clean and parseWords against the tricky inputs users type. The page's side of it
// (the word box, the finals box and the counter) is tested in Chromium (tests/e2e/studio-build.test.mjs).
import test from "node:test";
import assert from "node:assert/strict";
import { load, plain } from "./harness.mjs";

const W = load();

test("clean", () => {
  const cases = [
    // [input, finals, expected]
    ["שָׁלוֹם", true, "שלום"],
    ["שָׁלוֹם", false, "שלומ"],
    ["בְּרֵאשִׁ֖ית", true, "בראשית"], // a cantillation mark (tipcha)
    ["ראש  השנה", true, "ראשהשנה"],
    ["בית־ספר", true, "ביתספר"], // maqaf U+05BE
    ["צה״ל", true, "צהל"], // gershayim U+05F4
    ["ג׳ירפה", true, "גירפה"], // geresh U+05F3
    ["א׀ב׃ג׆ד", true, "אבגד"], // paseq, sof pasuq, nun hafukha
    ["ךםןףץ", true, "ךםןףץ"],
    ["ךםןףץ", false, "כמנפצ"],
    ["מלך-ים 2024 abc", false, "מלכימ"],
    ["abc 123", true, ""],
    ["װױײ", true, ""], // ligatures lie outside א..ת
    ["", true, ""],
  ];
  for (const [input, finals, expected] of cases) assert.equal(W.clean(input, finals), expected, input);
});

// The word box's text and the finals box, as the page reads them.
function read(text, finals = true) {
  return plain(W.parseWords(text, finals));
}
const shows = (r) => r.list.map((e) => e.show);

test("parseWords: splitting, shown text, letters", () => {
  const cases = [
    // [text, finals, shows, skipped, letters of the first entry]
    ["", true, [], [], null],
    ["\n,;،  \n", true, [], [], null],
    ["שלום\nבית,,ספר;ילד،גן\n\n;,   \n", true, ["שלום", "בית", "ספר", "ילד", "גן"], [], "שלום"],
    [",שלום,", true, ["שלום"], [], "שלום"],
    ["שלום\r\nבית", true, ["שלום", "בית"], [], "שלום"],
    ["שָׁלוֹם", true, ["שלום"], [], "שלום"],
    ["שָׁלוֹם", false, ["שלום"], [], "שלומ"],
    ["  ראש  השנה  ", true, ["ראש השנה"], [], "ראשהשנה"],
    ["ראש\u00A0\t\uFEFF\u2003השנה", true, ["ראש השנה"], [], "ראשהשנה"],
    ["בית־ספר", true, ["ביתספר"], [], "ביתספר"],
    ["צה״ל", true, ["צה״ל"], [], "צהל"],
    ["abc\nא\n123\nabc\nשלום", true, ["שלום"], ["abc", "א", "123", "abc"], "שלום"],
    ["א׳\nשלום", true, ["שלום"], ["א׳"], "שלום"],
    ["שלום\nשלומ", false, ["שלום"], [], "שלומ"],
    ["שלום\nשלומ", true, ["שלום", "שלומ"], [], "שלום"],
    ["שָׁלוֹם\nשלום!\n ש ל ו ם ", true, ["שלום"], [], "שלום"],
  ];
  for (const [text, finals, expShows, skipped, letters] of cases) {
    const r = read(text, finals);
    const label = JSON.stringify(text) + " finals=" + finals;
    assert.deepEqual(shows(r), expShows, label);
    assert.deepEqual(r.skipped, skipped, label);
    assert.equal(r.extra, 0, label);
    if (letters) assert.deepEqual(r.list[0].letters, [...letters], label);
  }
});

test("parseWords: at most 40 words, extra counts distinct accepted ones after them", () => {
  const words = Array.from({ length: 45 }, (_, i) => "מילה" + "אבגדהוזחטיכלמנסעפצקרשת"[i % 22] + "אב"[Math.floor(i / 22)]);
  assert.equal(new Set(words).size, 45);
  const r = read(words.join("\n"));
  assert.deepEqual(shows(r), words.slice(0, 40));
  assert.equal(r.extra, 5);
  // Repeats of words already present change neither the list nor extra; short ones are still reported.
  const again = read([...words, words[0], words[44], "א", words[3], "א"].join(","));
  assert.deepEqual(shows(again), words.slice(0, 40));
  assert.equal(again.extra, 5);
  assert.deepEqual(again.skipped, ["א", "א"]);
  // 40 distinct with repeats among them: no extra.
  const forty = read([...words.slice(0, 20), ...words.slice(0, 20), ...words.slice(20, 40)].join(";"));
  assert.deepEqual(shows(forty), words.slice(0, 40));
  assert.equal(forty.extra, 0);
});

test("the counter's text for the words the box holds", () => {
  const cases = [
    ["", "0 מילים"],
    ["שלום", "מילה אחת"],
    ["שלום\nא\nשלום", "מילה אחת"],
    ["שלום,בית", "2 מילים"],
    [Array.from({ length: 50 }, (_, i) => "אב" + "אבגדהוזחטיכלמנסעפצקרשת"[i % 22] + "גד"[Math.floor(i / 22) % 2] + "הו"[Math.floor(i / 44)]).join("\n"), "40 מילים"],
  ];
  for (const [text, label] of cases) assert.equal(W.countLabel(W.parseWords(text, true).list.length), label, text.slice(0, 20));
});

test("parseWords with clues: one \"answer = clue\" per line", () => {
  const x60 = "x".repeat(60);
  const apples = "🍎".repeat(61); // 61 code points, 122 UTF-16 units
  const cases = [
    // [text, finals, [show, clue]…, skipped, noClue, cut]
    ["כלב = dog\nחתול=cat", true, [["כלב", "dog"], ["חתול", "cat"]], [], [], []],
    // Split at the first "=": the rest, commas and all, is the clue; commas do not separate.
    ["שוויון = 2+2=4, 3+3=6", true, [["שוויון", "2+2=4, 3+3=6"]], [], [], []],
    ["כלב, חתול\nסוס; פרה", true, [["כלב, חתול", "כלב, חתול"], ["סוס; פרה", "סוס; פרה"]], [], [], []],
    // A line without "=" is its own clue: the answer's shown text, points removed.
    ["שָׁלוֹם", false, [["שלום", "שלום"]], [], [], []],
    // The clue keeps points, Latin letters, digits and punctuation; white space folds.
    ["שלום = שָׁלוֹם!\nבית =  a\t big\u00A0 house 2 ", true, [["שלום", "שָׁלוֹם!"], ["בית", "a big house 2"]], [], [], []],
    // Mixed directions and emoji as typed.
    ["תפוח = 🍎\nמשפחה = 👨\u200D👩\u200D👧 family", true, [["תפוח", "🍎"], ["משפחה", "👨\u200D👩\u200D👧 family"]], [], [], []],
    // Empty sides skip the line and are reported as typed (folded); blank lines are silent.
    ["= dog\nכלב =\n  =  \n\n \t\nסוס = horse", true, [["סוס", "horse"]], [], ["= dog", "כלב =", "="], []],
    // Answers are read as words: too short is reported, a repeat is dropped silently.
    ["א = a\nabc = b\nכלב = dog\nכלב = puppy\nכלב!=x", true, [["כלב", "dog"]], ["א", "abc"], [], []],
    ["כלב = dog\r\nחתול = cat\r\n", true, [["כלב", "dog"], ["חתול", "cat"]], [], [], []],
    // At most 60 characters (code points); a longer clue is cut and its answer reported.
    [`ארוך = ${x60}\nעוד = ${x60}y`, true, [["ארוך", x60], ["עוד", x60]], [], [], ["עוד"]],
    [`תפוח = ${apples}`, true, [["תפוח", "🍎".repeat(60)]], [], [], ["תפוח"]],
    // A cut that ends in a space leaves no space at the end.
    [`רווח = ${"x".repeat(59)} yz`, true, [["רווח", "x".repeat(59)]], [], [], ["רווח"]],
  ];
  for (const [text, finals, entries, skipped, noClue, cut] of cases) {
    const r = plain(W.parseWords(text, finals, true));
    const label = JSON.stringify(text).slice(0, 40);
    assert.deepEqual(r.list.map((e) => [e.show, e.clue]), entries, label);
    assert.deepEqual([r.skipped, r.noClue, r.cut, r.extra], [skipped, noClue, cut, 0], label);
    for (const e of r.list) assert.deepEqual(e.letters, [...W.clean(e.show, finals)], label);
  }
  // Without clues: today's result, with no member of the clue mode.
  const text = "כלב = dog, חתול\nסוס";
  assert.deepEqual(plain(W.parseWords(text, true, false)), plain(W.parseWords(text, true)));
  assert.deepEqual(Object.keys(W.parseWords(text, true)), ["list", "skipped", "extra"]);
  assert.deepEqual(Object.keys(W.parseWords(text, true)).concat(["noClue", "cut"]), Object.keys(W.parseWords(text, true, true)));
});

test("versionLabel: the Hebrew numerals of versions 1 to 40", () => {
  const labels = `א׳ ב׳ ג׳ ד׳ ה׳ ו׳ ז׳ ח׳ ט׳ י׳ י״א י״ב י״ג י״ד ט״ו ט״ז י״ז י״ח י״ט כ׳
    כ״א כ״ב כ״ג כ״ד כ״ה כ״ו כ״ז כ״ח כ״ט ל׳ ל״א ל״ב ל״ג ל״ד ל״ה ל״ו ל״ז ל״ח ל״ט מ׳`.split(/\s+/);
  assert.equal(labels.length, 40);
  labels.forEach((label, i) => assert.equal(W.versionLabel(i + 1), label, `version ${i + 1}`));
  // Geresh U+05F3 after one letter, gershayim U+05F4 before the last of two.
  assert.equal(W.versionLabel(2), "\u05D1\u05F3");
  assert.equal(W.versionLabel(15), "\u05D8\u05F4\u05D5");
});
