// Word input and normalisation: the word box's text becomes the list of words to hide.
//
// Pure: it declares only functions and const tables, touches no page and runs nothing at load.
// Takes:
// Gives: FINALS, clean, parseWords, countLabel

// Final letter -> base form.
const FINALS = { "ך": "כ", "ם": "מ", "ן": "נ", "ף": "פ", "ץ": "צ" };

// The grid letters of one entry, as a string: points, cantillation and every non-letter removed;
// final forms folded to their base form unless `finals` is true.
function clean(word, finals) {
  let s = String(word).replace(/[\u0591-\u05C7]/g, "").replace(/[^\u05D0-\u05EA]/g, "");
  if (!finals) s = s.replace(/[ךםןףץ]/g, (f) => FINALS[f]);
  return s;
}

// The text of the word box -> { list: [{show, letters}] (at most 40), skipped: [show], extra }.
// Order of the tests per piece: empty, too short (reported each time), repeated (silent).
function parseWords(text, finals) {
  const list = [];
  const skipped = [];
  const seen = new Set();
  let accepted = 0;
  for (const piece of String(text).split(/[\n,\u060C;]+/)) {
    const show = piece.replace(/[\u0591-\u05C7]/g, "").replace(/\s+/g, " ").trim();
    if (show === "") continue;
    const letters = clean(show, finals);
    if (letters.length < 2) {
      skipped.push(show);
      continue;
    }
    if (seen.has(letters)) continue;
    seen.add(letters);
    accepted++;
    if (list.length < 40) list.push({ show, letters: letters.split("") });
  }
  return { list, skipped, extra: Math.max(0, accepted - 40) };
}

// The counter's text for n words.
function countLabel(n) {
  return n === 1 ? "מילה אחת" : n + " מילים";
}
