// Word input and normalisation: the word box's text becomes the list of words to hide.
//
// A script fragment: the build pastes it into the studio page's one strict-mode function (by the
// include line in web/studio.html, before engine.js and controller.js), so it shares that scope. It
// declares only functions and const tables and does nothing at load time; the include must come
// before any start-up code runs (the tables are `const`).
//
// The controller calls:
//   updateCount()  on every `input` of #words and once at start-up after restoring the form;
//                  writes the text of #count.
//   readWords()    (build() in engine.js calls it once per build) reads #words and #finals.
// Everything else is pure and tested in Node (tests/web/words.test.mjs):
//   clean(word, finals), parseWords(text, finals), countLabel(n), FINALS.
// Names declared here: FINALS, clean, parseWords, countLabel, readWords, updateCount.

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

// DOM edge: reads the form afresh on every call; nothing is cached.
function readWords() {
  return parseWords(document.getElementById("words").value, document.getElementById("finals").checked);
}

function updateCount() {
  document.getElementById("count").textContent = countLabel(readWords().list.length);
}
