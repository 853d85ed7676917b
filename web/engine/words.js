// Word input and normalisation: the word box's text becomes the list of words to hide.
//
// Pure: it declares only functions and const tables, touches no page and runs nothing at load.

// Final letter -> base form.
const FINALS = { "ך": "כ", "ם": "מ", "ן": "נ", "ף": "פ", "ץ": "צ" };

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
// With `clues` true the box holds one "answer = clue" per line (see readClueLine): entries gain a
// `clue`, and the result gains noClue (lines with an empty side) and cut (answers whose clue was cut).
export function parseWords(text, finals, clues) {
  const list = [];
  const skipped = [];
  const noClue = [];
  const cut = [];
  const seen = new Set();
  let accepted = 0;
  for (const piece of String(text).split(clues ? /\n+/ : /[\n,\u060C;]+/)) {
    const line = clues ? readClueLine(piece) : null;
    if (line !== null && line.empty) {
      noClue.push(line.empty);
      continue;
    }
    const typed = clues ? line.answer : piece;
    const show = typed.replace(/[\u0591-\u05C7]/g, "").replace(/\s+/g, " ").trim();
    if (show === "") continue;
    const letters = clean(show, finals);
    if (letters.length < 2) {
      skipped.push(show);
      continue;
    }
    if (seen.has(letters)) continue;
    seen.add(letters);
    accepted++;
    if (list.length >= 40) continue;
    const entry = { show, letters: letters.split("") };
    const pointed = typed.replace(/\s+/g, " ").trim();
    // Only points that sit on the text as shown: taking them out must give it back.
    if (pointed !== show && pointed.replace(/[\u0591-\u05C7]/g, "") === show) entry.pointed = pointed;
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
  if (clues) {
    result.noClue = noClue;
    result.cut = cut;
  }
  return result;
}

// The longest clue, in code points (as the server counts characters).
export const CLUE_MAX = 60;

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
