// Every listed word can be found exactly once, for the lists teachers really type: the word bank's
// themes at every level, class sets, clues and hidden messages with short words; a board that still
// reads a word twice says so in a note. A few boards per case here; bench/exactly-once.mjs measures
// a hundred per case.
import test from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { load, plain, seeded, countPlain, messageRead } from "./harness.mjs";

const BANKS = JSON.parse(fs.readFileSync(path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../web/word-banks.json"), "utf8"));
const W = load();
const PLAIN = { finals: true, size: 0, title: "", showList: true, solution: true, versions: 1, versionMode: "same", message: "", clues: false };
const LEVELS = ["easy", "medium", "hard"];

// k words of `words` drawn with `random`.
function pick(random, words, k) {
  const pool = words.slice();
  for (let i = pool.length - 1; i > 0; i--) {
    const j = Math.floor(random() * (i + 1));
    [pool[i], pool[j]] = [pool[j], pool[i]];
  }
  return pool.slice(0, k);
}

// Builds with makeSet and judges every board: { boards, once, silent: [labels of boards that read a
// word more than once with no note naming it] }, added into `tally`. Whether a build was made.
function judge(tally, seed, text, form, label) {
  const E = load({ seed });
  const read = E.parseWords(text, form.finals ?? PLAIN.finals, form.clues === true);
  const r = plain(E.makeSet(read, { ...PLAIN, ...form }));
  if (r.puzzles === null) return false;
  const letters = new Map([...read.list].map((w) => [w.show, [...w.letters]]));
  for (const p of r.puzzles) {
    tally.boards++;
    if (form.message) {
      const letters = W.messageLetters(form.message, form.finals);
      assert.equal(messageRead(p, letters), letters, label);
    }
    const twice = p.words.filter((show) => countPlain(p.grid, letters.get(show)) !== 1);
    if (twice.length === 0) {
      tally.once++;
      continue;
    }
    if (!twice.every((show) => r.notes.some((note) => note.includes(`"${show}"`)))) tally.silent.push(`${label}: ${twice}`);
  }
  return true;
}

function check(tally) {
  assert.deepEqual(tally.silent, [], "boards that read a word twice without a note");
  assert.ok(tally.once / tally.boards >= 0.995, `${tally.once} of ${tally.boards} boards read every word once`);
}

test("every theme of the word bank, 15 words drawn and all its words, at every level", () => {
  const random = seeded(28);
  const tally = { boards: 0, once: 0, silent: [] };
  BANKS.forEach((bank, t) => {
    LEVELS.forEach((level, l) => {
      const seed = 100 * t + l;
      assert.ok(judge(tally, seed, pick(random, bank.words, 15).join("\n"), { level }, `${bank.name}, 15, ${level}`));
      assert.ok(judge(tally, seed, bank.words.join("\n"), { level, finals: l !== 1 }, `${bank.name}, all, ${level}`));
    });
  });
  assert.equal(tally.boards, BANKS.length * 6);
  check(tally);
});

test("class sets of 40 versions, level mode and clues: every version on its own board", () => {
  const random = seeded(40);
  const tally = { boards: 0, once: 0, silent: [] };
  const theme = (name) => BANKS.find((b) => b.name === name);
  for (const [i, name] of ["גוף האדם", "בעלי חיים", "טבע ומזג אוויר"].entries()) {
    const words = theme(name).words;
    const bank = theme(name);
    const clues = bank.words.map((w, j) => `${w} = ${bank.pictures ? bank.pictures[j] : w}`);
    for (const [text, form, label] of [
      [pick(random, words, 15), { level: LEVELS[i], versions: 40 }, "40 versions"],
      [pick(random, words, 15), { level: "easy", versionMode: "levels" }, "levels"],
      [pick(random, clues, 15), { level: "hard", clues: true, versions: 3 }, "clues"],
    ]) assert.ok(judge(tally, i, text.join("\n"), form, `${name}, ${label}`));
  }
  assert.equal(tally.boards, 3 * (40 + 3 + 3));
  check(tally);
});

test("hidden messages with two- and three-letter words", () => {
  const random = seeded(62);
  const tally = { boards: 0, once: 0, silent: [] };
  const short = ["אף", "פה", "שן", "לב", "דם", "עץ", "אי", "צב", "עז", "דג", "גג", "אש", "סוס", "דוב", "פרה", "ירח", "גזר", "תות"];
  const long = ["מחברת", "עיפרון", "שולחן", "סביבון", "חנוכייה", "מטבח", "חלון", "רכבת", "מטוס", "ענבים", "אבטיח", "ארנב", "שועל"];
  const text = "ברוכים הבאים לשנת הלימודים החדשה! כל הכבוד שמצאתם את כל המילים. חג שמח לכל התלמידים והמורים, " +
    "ושתהיה לכולנו שנה טובה ומתוקה. מי שמצא את המשפט הנסתר מוזמן לספר למורה בשקט.";
  let built = 0;
  for (let i = 0; built < 24 && i < 200; i++) {
    const level = LEVELS[i % 3];
    const finals = i % 2 === 0;
    const words = [...pick(random, short, 3 + (i % 4)), ...pick(random, long, 5 + (i % 6))];
    const read = W.parseWords(words.join("\n"), finals);
    const form = { ...PLAIN, level, finals };
    // A message of a length that fits, from a random place in the text.
    const fitting = [];
    for (let m = 10; m <= 120; m++) if (W.messageFit(read, { ...form, message: "א".repeat(m) }).fits) fitting.push(m);
    if (fitting.length === 0) continue;
    const m = fitting[Math.floor(fitting.length / 2)];
    let message = text.slice(Math.floor(random() * 40));
    let end = 0;
    for (let got = 0; got < m && end < message.length; end++) got += W.messageLetters(message[end], finals).length;
    message = message.slice(0, end);
    if (W.messageLetters(message, finals).length !== m) continue;
    // (No board at all has a note of its own, and is not counted here.)
    built += judge(tally, i, words.join("\n"), { level, finals, message }, `message ${i}`);
  }
  assert.equal(built, 24);
  check(tally);
});

test("the word bank's themes hold no pair of words that no board can show once each", () => {
  for (const bank of BANKS) {
    for (const finals of [true, false]) {
      assert.deepEqual(plain(W.pairNotes(W.parseWords(bank.words.join("\n"), finals).list)), [], `${bank.name}, finals=${finals}`);
    }
  }
});
