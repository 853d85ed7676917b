// The hidden message: the free cells spell it, every word is read once, the notes say what to change,
// and the counter's messageFit agrees with the build.
import test from "node:test";
import assert from "node:assert/strict";
import { load, plain, seeded, randomWords, countPlain, freeLetters, messageRead, FINAL_FORMS } from "./harness.mjs";

const W = load();
const FORM = {
  level: "medium", finals: true, size: 0, title: "מסר", showList: true, solution: true,
  versions: 1, versionMode: "same", message: "", clues: false,
};

// School words and sentences as a teacher types them.
const WORDS = `שולחן מחברת עיפרון מחק ספר תיק כיתה מורה תלמיד סרגל כלב חתול סוס פרה ארנב שועל
תפוח בננה תפוז ענבים אבטיח לימון רימון תמר סוכה לולב אתרוג שופר חנוכה סביבון לביבה מגילה רעשן
משפחה גינה חלון מטבח שמש ירח כוכב ענן גשם שלג קשת רופא שוטר כבאי נהג רכבת מטוס אונייה`.split(/\s+/);
const TEXT = `ברוכים הבאים לשנת הלימודים החדשה! כל הכבוד שמצאתם את כל המילים. חג שמח לכל התלמידים והמורים,
ושתהיה לכולנו שנה טובה ומתוקה. מי שמצא את המשפט הנסתר מוזמן לספר למורה בשקט.`;

// A list of k words from WORDS and a message of m letters from TEXT, drawn with `random`.
function draw(random, k, m, finals) {
  const pool = WORDS.slice();
  for (let i = pool.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [pool[i], pool[j]] = [pool[j], pool[i]];
  }
  const words = TEXT.split(/\s+/);
  let message = "";
  for (let at = Math.floor(random() * words.length); W.messageLetters(message, finals).length < m; at++) {
    message += (message ? " " : "") + words[at % words.length];
  }
  // Cut to exactly m letters, keeping what stands before the m-th letter.
  let letters = 0;
  let end = 0;
  while (letters < m) letters += W.messageLetters(message[end++], finals).length;
  return { text: pool.slice(0, k).join("\n"), message: message.slice(0, end) };
}

test("messageLetters: the grid letters of the whole message", () => {
  assert.equal(W.messageLetters("שָׁלוֹם, כיתה ב׳! 2024", true), "שלוםכיתהב");
  assert.equal(W.messageLetters("שלום לכם", false), "שלומלכמ");
  assert.equal(W.messageLetters("hello!", true), "");
});

test("over many seeds: the free cells spell the message, every word once, finals as set", () => {
  const random = seeded(77);
  const stats = { built: 0, finals: 0, short: 0 };
  for (let i = 0; i < 60; i++) {
    const finals = i % 2 === 0;
    const level = ["easy", "medium", "hard"][i % 3];
    const k = 6 + Math.floor(random() * 15);
    const { text, message } = draw(random, k, 10 + Math.floor(random() * 60), finals);
    const read = W.parseWords(text, finals);
    const form = { ...FORM, level, finals, message };
    const fit = W.messageFit(read, form);
    if (!fit.fits) continue;
    const r = load({ seed: i }).makeSet(read, form);
    const label = `case ${i}: ${level}, ${k} words, "${message}"`;
    assert.ok(r.puzzles, label);
    const p = plain(r.puzzles[0]);
    stats.built++;
    assert.deepEqual(Object.keys(p), ["title", "level", "grid", "words", "places", "showList", "solution", "message"], label);
    assert.equal(p.message, message.trim(), label);
    // The leftover letters read in order begin with the message; an exact fit is all of them.
    const letters = W.messageLetters(message, finals);
    assert.equal(fit.exact ? freeLetters(p) : messageRead(p, letters), letters, label);
    if (!fit.exact) assert.ok(freeLetters(p).length > letters.length, label);
    stats.short += !fit.exact;
    for (const w of read.list) assert.equal(countPlain(p.grid, w.letters), 1, `${label}: ${w.show}`);
    const n = p.grid.length;
    assert.ok(n >= 8 && n <= 22, label);
    for (const row of p.grid) assert.match(row.join(""), finals ? /^[א-ת]+$/ : /^[אבגדהוזחטיכלמנסעפצקרשת]+$/, label);
    stats.finals += p.grid.flat().some((l) => FINAL_FORMS.includes(l));
  }
  assert.ok(stats.built >= 25 && stats.finals >= 10 && stats.short >= 5, JSON.stringify(stats));
});

test("the notes of a message that does not fit: what to change, with the numbers", () => {
  // Two words cannot be counted on to cross, so on 8×8 exactly 64 − 8 = 56 letters are left.
  const two = "שולחן\nגמל"; // 5 + 3 letters
  const five = "שולחן\nגמל\nסוכה\nמחברת\nעיפרון"; // 23 letters: 77 or 78 free on 10×10
  const cases = [
    // [words, size, message, notes]
    [two, 8, "א".repeat(60), ["המסר ארוך ב־4 אותיות ממספר המשבצות הפנויות בלוח: קצרו אותו או בחרו לוח גדול יותר.",
      "עם המילים האלה, בלוח 8 × 8 נשארות בדיוק 56 משבצות פנויות."]],
    [two, 8, "א".repeat(57), ["המסר ארוך באות אחת ממספר המשבצות הפנויות בלוח: קצרו אותו או בחרו לוח גדול יותר.",
      "עם המילים האלה, בלוח 8 × 8 נשארות בדיוק 56 משבצות פנויות."]],
    [five, 10, "א".repeat(80), ["המסר ארוך ב־2 אותיות ממספר המשבצות הפנויות בלוח: קצרו אותו או בחרו לוח גדול יותר.",
      "עם המילים האלה, בלוח 10 × 10 נשארות 77 עד 78 משבצות פנויות.", "אפשר גם להוריד מילה של 3 אותיות (למשל \"גמל\")."]],
    // Forty words of twelve letters (480) fill even 22×22 (484) past what a message board allows.
    [randomWords(seeded(5), 40, 12).join("\n"), 0, "שלום", ["המילים ממלאות את הלוח הגדול ביותר ולא נשאר בו מקום למסר: הורידו מילים."]],
    [two, 0, "?! 2024", ["במסר הנסתר אין אותיות בעברית: כתבו אותו בעברית."]],
  ];
  for (const [text, size, message, notes] of cases) {
    const read = W.parseWords(text, true);
    const r = W.makeSet(read, { ...FORM, size, message });
    assert.equal(r.puzzles, null, message);
    assert.deepEqual(plain(r.notes), notes, `${size} ${message}`);
  }
  // A message shorter than the free cells builds: its letters first, filler after them. On 8×8 two
  // words leave 56 free and on 9×9 73, on 10×10 five leave 77 or 78, and a fixed 20×20 leaves 392.
  for (const [text, size, message, n] of [[two, 8, "א".repeat(53), 8], [five, 10, "א".repeat(40), 10],
    [two, 0, "א".repeat(60), 9], [two, 0, "א".repeat(70), 9], [two, 0, "שלום!", 8], [two, 20, "שלום", 20]]) {
    const r = W.makeSet(W.parseWords(text, true), { ...FORM, size, message });
    assert.ok(r.puzzles, `${size} ${message}: ${r.notes.join(" ")}`);
    const p = plain(r.puzzles[0]);
    const letters = W.messageLetters(message, true);
    assert.equal(p.grid.length, n, `${size} ${message}`);
    assert.equal(messageRead(p, letters), letters, `${size} ${message}`);
    assert.ok(freeLetters(p).length > letters.length, `${size} ${message}`);
  }
  // The lengths and the word changes it names do build, on the size they name.
  for (const [text, size, m, n] of [[two, 8, 56, 8], [two, 0, 56, 8], [two, 0, 73, 9], [two + "\nדגל", 8, 53, 8],
    [two + "\nחלון", 8, 53, 8], [five.replace("\nגמל", ""), 10, 80, 10], [two + "\nשעון\nדבורה\nמגדל", 0, 60, 9]]) {
    const r = W.makeSet(W.parseWords(text, true), { ...FORM, size, message: "א".repeat(m) });
    assert.equal(r.puzzles?.[0].grid.length, n, `${text} ${size} ${m}`);
  }
});

test("messageFit agrees with the build", () => {
  const random = seeded(2025);
  const counts = { fits: 0, not: 0 };
  for (let i = 0; i < 120; i++) {
    const level = ["easy", "medium", "hard"][i % 3];
    const finals = random() < 0.5;
    // Small fixed boards, which a long message overfills, and now and then the automatic size.
    const size = i % 4 !== 3 ? 8 + Math.floor(random() * 5) : 0;
    const { text, message } = draw(random, 3 + Math.floor(random() * 20), 1 + Math.floor(random() * 90), finals);
    const read = W.parseWords(text, finals);
    const form = { ...FORM, level, finals, size, message, versionMode: i % 10 === 0 ? "levels" : "same" };
    const fit = plain(W.messageFit(read, form));
    const label = `case ${i}: ${JSON.stringify(form)}`;
    assert.equal(fit.count, W.messageLetters(message, finals).length, label);
    const r = load({ seed: i }).makeSet(read, form);
    if (fit.fits) {
      counts.fits++;
      assert.ok(r.puzzles, label);
      const letters = W.messageLetters(message, finals);
      for (const p of r.puzzles) {
        assert.equal(messageRead(p, letters), letters, label);
        // An exact fit on every level fills the free cells; otherwise a level may still fill them.
        if (fit.exact) assert.equal(freeLetters(p).length, fit.count, label);
        else assert.ok(freeLetters(p).length >= fit.count, label);
      }
      if (size > 0) for (const p of r.puzzles) assert.equal(p.grid.length, size, label);
    } else {
      counts.not++;
      assert.equal(r.puzzles, null, label);
      // The notes name the nearest lengths that fit, or on a fixed size the range they lie in.
      const named = [fit.shorter, fit.longer].filter((x) => x !== null);
      const said = size > 0 ? /נשאר(?:ות|ת) (?:בדיוק )?(\d+)(?: עד (\d+))? משבצ/ : new RegExp(`: ${named.join(" או ")} (אותיות|אות אחת)\\.$`);
      if (named.length > 0) {
        const note = r.notes.find((n) => said.test(n));
        assert.ok(note, label);
        if (size > 0) {
          const [lo, hi = lo] = note.match(said).slice(1).filter((x) => x !== undefined).map(Number);
          if (fit.shorter !== null) assert.equal(hi, fit.shorter, label);
          if (fit.longer !== null) assert.equal(lo, fit.longer, label);
        }
      }
    }
    // shorter and longer are the nearest lengths that fill the free cells exactly.
    const fitsAt = (m) => W.messageFit(read, { ...form, message: "א".repeat(m) }).exact;
    for (const m of [fit.shorter, fit.longer]) if (m !== null) assert.ok(fitsAt(m), label);
    for (let m = (fit.shorter ?? 0) + 1; m < (fit.longer ?? 121); m++) if (m !== fit.count) assert.ok(!fitsAt(m), `${label}: ${m}`);
  }
  assert.ok(counts.fits > 25 && counts.not > 25, JSON.stringify(counts));
});
