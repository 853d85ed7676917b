// The ready word banks (web/word-banks.json): their shape, their words as the word box reads them,
// the picture clues, and the file's size (it is embedded in the studio page).
import test from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";
import { load } from "./harness.mjs";

const FILE = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../web/word-banks.json");
const TEXT = fs.readFileSync(FILE, "utf8");
const BANKS = JSON.parse(TEXT);
const { parseWords } = load();
// Every fully-qualified emoji with the Emoji version that brought it.
const EMOJI = createRequire(import.meta.url)("unicode-emoji-json/data-by-emoji.json");

const THEMES = 28;
const MIN_WORDS = 20;
const MAX_WORDS = 40;
const MAX_LETTERS = 12;
const MIN_PICTURE_THEMES = 8;
const MAX_BYTES = 14 * 1024;

// Hebrew letters, geresh and gershayim after a letter, single spaces between parts: no points, no
// ASCII quote marks standing in for ׳ and ״, nothing the word reader would drop silently.
const HEBREW_TEXT = /^[\u05D0-\u05EA][\u05D0-\u05EA\u05F3\u05F4]*( [\u05D0-\u05EA][\u05D0-\u05EA\u05F3\u05F4]*)*$/;
// A picture is emoji only: pictographs, skin tones and other emoji components, ZWJ and VS16.
const EMOJI_ONLY = /^(?:\p{Extended_Pictographic}|\p{Emoji_Component}|\u200D|\uFE0F)+$/u;

// Windows 10's emoji font ends at Emoji 12.1: a newer picture prints as an empty box in Edge and
// in Word there.
const NEWEST_EMOJI = [12, 1];

const label = (bank) => bank.name;

test("the file: 28 themes with distinct names, 20 to 40 words each, one theme per line", () => {
  assert.ok(Array.isArray(BANKS));
  assert.equal(BANKS.length, THEMES);
  const names = BANKS.map((b) => b.name);
  assert.equal(new Set(names).size, names.length, "distinct names");
  for (const bank of BANKS) {
    assert.deepEqual(Object.keys(bank).filter((k) => !["name", "words", "pictures"].includes(k)), [], label(bank));
    assert.match(bank.name, HEBREW_TEXT, "name " + label(bank));
    assert.ok(Array.isArray(bank.words), label(bank));
    assert.ok(bank.words.length >= MIN_WORDS && bank.words.length <= MAX_WORDS, `${label(bank)}: ${bank.words.length} words`);
    for (const word of bank.words) assert.match(word, HEBREW_TEXT, `${label(bank)}: ${JSON.stringify(word)}`);
  }
  // Compact: the brackets on lines of their own, each theme on one line of its own, no indentation.
  const lines = TEXT.replace(/\n$/, "").split("\n");
  assert.equal(lines.length, THEMES + 2);
  assert.equal(lines[0], "[");
  assert.equal(lines.at(-1), "]");
  lines.slice(1, -1).forEach((line, i) => assert.deepEqual(JSON.parse(line.replace(/,$/, "")), BANKS[i], `line ${i + 2}`));
});

test("every word passes the word reader unchanged, with and without final letters", () => {
  for (const bank of BANKS) {
    for (const finals of [true, false]) {
      const where = `${label(bank)}, finals=${finals}`;
      const read = parseWords(bank.words.join("\n"), finals);
      assert.deepEqual([...read.skipped], [], where);
      assert.equal(read.extra, 0, where);
      assert.deepEqual([...read.list].map((e) => e.show), bank.words, where);
      for (const e of read.list) assert.ok(e.letters.length <= MAX_LETTERS, `${where}: ${e.show} has ${e.letters.length} letters`);
    }
  }
});

// A word hidden inside another (forwards or backwards, final letters folded as on the grid) would be
// found twice in every puzzle that holds both.
test("no word's letters lie within another word of its theme, forwards or reversed", () => {
  for (const bank of BANKS) {
    const letters = [...parseWords(bank.words.join("\n"), false).list].map((e) => [...e.letters].join(""));
    letters.forEach((a, i) => {
      const reversed = [...a].reverse().join("");
      letters.forEach((b, j) => {
        if (i === j) return;
        assert.ok(!b.includes(a) && !b.includes(reversed), `${label(bank)}: ${bank.words[i]} in ${bank.words[j]}`);
      });
    });
  }
});

test("picture clues: one emoji per word, distinct within the theme, shown as emoji", () => {
  const withPictures = BANKS.filter((b) => "pictures" in b);
  assert.ok(withPictures.length >= MIN_PICTURE_THEMES, `${withPictures.length} themes with pictures`);
  for (const bank of withPictures) {
    assert.ok(Array.isArray(bank.pictures), label(bank));
    assert.equal(bank.pictures.length, bank.words.length, label(bank));
    assert.equal(new Set(bank.pictures).size, bank.pictures.length, `${label(bank)}: a picture used twice`);
    bank.pictures.forEach((picture, i) => {
      const where = `${label(bank)}: ${bank.words[i]} ${JSON.stringify(picture)}`;
      assert.match(picture, EMOJI_ONLY, where);
      assert.match(picture, /\p{Extended_Pictographic}/u, where);
      assert.doesNotMatch(picture, /[\x00-\x7F]/, where);
      // A pictograph whose default look is text (☀, ✈, ♟) needs VS16 after it to be drawn as emoji.
      const points = [...picture];
      points.forEach((p, k) => {
        if (/\p{Extended_Pictographic}/u.test(p) && !/\p{Emoji_Presentation}/u.test(p)) {
          assert.equal(points[k + 1], "\uFE0F", `${where}: VS16 after U+${p.codePointAt(0).toString(16).toUpperCase()}`);
        }
      });
    });
  }
});

test("every picture is an emoji of Emoji 12.1 or older", () => {
  const older = (version) => {
    const [major, minor] = version.split(".").map(Number);
    return major < NEWEST_EMOJI[0] || (major === NEWEST_EMOJI[0] && minor <= NEWEST_EMOJI[1]);
  };
  for (const bank of BANKS.filter((b) => "pictures" in b)) {
    bank.pictures.forEach((picture, i) => {
      const where = `${label(bank)}: ${bank.words[i]} ${picture}`;
      const known = EMOJI[picture];
      assert.ok(known, `${where}: not a fully-qualified emoji`);
      assert.ok(older(known.emoji_version), `${where}: Emoji ${known.emoji_version}`);
    });
  }
  // The table itself knows the newer ones.
  assert.equal(older(EMOJI["\u{1FACF}"].emoji_version), false, "the donkey, Emoji 15.0");
  assert.equal(older(EMOJI["\u{1F9A9}"].emoji_version), true, "the flamingo, Emoji 12.0");
});

test("the file stays within its size budget", () => {
  const bytes = fs.statSync(FILE).size;
  assert.ok(bytes <= MAX_BYTES, `${bytes} bytes`);
});
