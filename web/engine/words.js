// Word input and normalisation: the word box's text becomes the list of words to hide.
//
// Pure: it declares only functions and const tables, touches no page and runs nothing at load.
import { RULES } from "../rules.js";

// Final letter -> base form.
export const FINALS = { "ך": "כ", "ם": "מ", "ן": "נ", "ף": "פ", "ץ": "צ" };

// The grid letters of one entry, as a string: points, cantillation and every non-letter removed;
// final forms folded to their base form unless `finals` is true.
export function clean(word, finals) {
  let s = String(word).replace(/[\u0591-\u05C7]/g, "").replace(/[^\u05D0-\u05EA]/g, "");
  if (!finals) s = s.replace(/[ךםןףץ]/g, (f) => FINALS[f]);
  return s;
}

// The text of the word box -> { list: [{show, letters}] (at most 40), skipped: [show], extra }.
// An entry typed with points (ניקוד) also has `pointed`: the shown text with its points kept.
// Order of the tests per piece: empty, too short (reported each time), repeated (silent).
// A list pasted with its numbers or bullets loses them first (listMarkers; the result then has
// `markers`, "numbers" or "bullets"), and a tab separates entries as a line break does (a row
// copied from a table). Entries in Latin letters alone go to `latin` (when there are any), not to
// `skipped`: the board has Hebrew letters only.
// With `clues` true the box holds one "answer = clue" per line (see readClueLine): entries gain a
// `clue`, and the result gains noClue (lines with an empty side) and cut (answers whose clue was cut).
export function parseWords(text, finals, clues) {
  const list = [];
  const skipped = [];
  const latin = [];
  const noClue = [];
  const cut = [];
  const seen = new Set();
  let accepted = 0;
  const marked = listMarkers(String(text));
  for (const piece of marked.text.split(clues ? /\n+/ : /[\n\t,\u060C;]+/)) {
    const line = clues ? readClueLine(piece) : null;
    if (line !== null && line.empty) {
      noClue.push(line.empty);
      continue;
    }
    const typed = clues ? line.answer : piece;
    const show = typed.replace(POINTS, "").replace(/\s+/g, " ").trim();
    if (show === "") continue;
    const letters = clean(show, finals);
    if (letters.length < 2) {
      (letters.length === 0 && LATIN.test(show) ? latin : skipped).push(show);
      continue;
    }
    if (seen.has(letters)) continue;
    seen.add(letters);
    accepted++;
    if (list.length >= 40) continue;
    const entry = { show, letters: letters.split("") };
    const pointed = typed.replace(/\s+/g, " ").trim();
    // Only points that sit on the text as shown: taking them out must give it back.
    if (pointed !== show && pointed.replace(POINTS, "") === show) entry.pointed = pointed;
    list.push(entry);
    if (!clues) continue;
    let clue = line.clue === null ? show : line.clue;
    const points = [...clue];
    if (points.length > CLUE_MAX) {
      cut.push(show);
      clue = points.slice(0, CLUE_MAX).join("").trimEnd();
    }
    entry.clue = clue;
  }
  const result = { list, skipped, extra: Math.max(0, accepted - 40) };
  if (latin.length > 0) result.latin = latin;
  if (marked.kind !== null) result.markers = marked.kind;
  if (clues) {
    result.noClue = noClue;
    result.cut = cut;
  }
  return result;
}

// The points and cantillation marks that the shown text leaves out: U+0591 to U+05C7 but the
// maqaf (U+05BE), which joins two words as a hyphen does and stays as typed.
const POINTS = /[\u0591-\u05BD\u05BF-\u05C7]/g;

// A Latin letter (not × or ÷), in an entry that has no Hebrew letter at all ("dog", "USA", "café").
const LATIN = /[A-Za-z\u00C0-\u00D6\u00D8-\u00F6\u00F8-\u024F]/;

// A line's list marker, with the spaces or tab after it, as Word and the teacher's keyboard
// write them. Numbers: "1." "1)" "(1)" (a number followed only by a tab, from a table's first
// column, too), and "א." "א)" "(א)" "i." "a)", which need a space after them. Bullets: the round
// and square ones (Word's own among them, in its private symbol characters) with or without a
// space, and "-" "–" "—" "*" ">" with one, so that "-ים" stays a word.
const MARKERS = {
  numbers: /^[^\S\n]*(?:\(\d{1,3}\)[^\S\n]*|\d{1,3}[.)](?!\d)[^\S\n]*|\d{1,3}\t[^\S\n]*|(?:\((?:[א-ת]{1,2}|[a-z]|[ivxlc]{1,6})\)|(?:[א-ת]{1,2}|[a-z]|[ivxlc]{1,6})[.)])[^\S\n]+)/i,
  bullets: /^[^\S\n]*(?:[•·▪◦●○■□‣⁃\uF0A7\uF0B7\uF0D8\uF0FC][^\S\n]*|(?:[-–—*>]|o(?=\t))[^\S\n]+)/,
};

// The text with the list markers of its lines taken out, when most of its lines (and at least two)
// carry the same kind: { text, kind ("numbers", "bullets" or null when nothing was taken out) }.
// A marker on a line or two of an ordinary list ("א. ב. ג." in a phrase) is part of its words.
export function listMarkers(text) {
  const lines = text.split("\n");
  const filled = lines.filter((l) => l.trim() !== "").length;
  for (const kind of Object.keys(MARKERS)) {
    const marked = lines.filter((l) => MARKERS[kind].test(l)).length;
    if (marked >= 2 && marked * 2 > filled) {
      return { text: lines.map((l) => l.replace(MARKERS[kind], "")).join("\n"), kind };
    }
  }
  return { text, kind: null };
}

// The longest clue, in code points (as the server counts characters).
export const CLUE_MAX = RULES.clueMostLetters;

// One line of the box in clue mode: split at the first "="; the clue keeps what was typed, its white
// space folded, and so does the answer, its points too. { answer, clue (null when the line has no
// "=") }, or { empty: the line as shown } when one side of the "=" is empty (points alone are
// empty). Blank lines give an answer of "", which the caller skips.
function readClueLine(piece) {
  const fold = (s) => s.replace(/[\s\u0085]+/g, " ").trim();
  const at = piece.indexOf("=");
  if (at < 0) return { answer: piece, clue: null };
  const answer = fold(piece.slice(0, at));
  const clue = fold(piece.slice(at + 1));
  if (fold(answer.replace(/[\u0591-\u05C7]/g, "")) === "" || clue === "") return { empty: fold(piece) };
  return { answer, clue };
}

// The counter's text for n words.
export function countLabel(n) {
  return n === 1 ? "מילה אחת" : n + " מילים";
}
