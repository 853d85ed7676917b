// The hidden message: the cells that no word covers, read in order, begin with a sentence (and
// spell it whole when it fills them).
//
// This file says which message lengths fit a word list, for the live counter and for the notes
// when one does not; message-board.js builds the boards.
//
// It declares only functions and const tables and does nothing at load time.
//
// The studio's message counter calls messageFit(read, form); makeSet (sets.js) the rest.
//
// A board of C cells (n² on the square, the shape's own cells on a shape) whose words have L
// letters in all and cross each other in X cells leaves C − (L − X) cells free, so a message of m
// letters fills them exactly when the words cross in X = L + m − C cells: at least none, at most
// what the words can reach (crossingRoom), on a board no denser than DENSEST. A shorter message
// takes the first free cells of such a board, and filler the rest.
import { clean } from "./words.js";
import { placeable } from "./notes.js";
import { DIRS } from "./levels.js";
import { shapeMask, shapeCells, longestLine } from "./shapes.js";
import { RULES } from "../rules.js";

// The longest message, in characters (the message box takes no more) and so in letters.
const MESSAGE_MAX = RULES.messageMostLetters;

// The message as it is kept and shown: white space folded, trimmed, at most 120 characters.
export function messageText(form) {
  const text = String(form.message || "").replace(/\s+/g, " ").trim();
  return [...text].slice(0, MESSAGE_MAX).join("").trim();
}

// The message's grid letters, in order.
export function messageLetters(message, finals) {
  return clean(message, finals);
}

// The densest board a message is built on: words may cover at most this share of the cells.
const DENSEST = 0.85;

// The most crossings a build aims at, for k words on a level. Measured on lists of real words and
// of random letters: at the edges of what messageSizes allows (this many crossings, or the densest
// board) a placement reaches its aim in at least one try in five for 99 lists in 100.
function crossingRoom(k, level) {
  const per = { easy: 0.9, medium: 0.95, hard: 1 }[level];
  return Math.max(Math.floor(k / 3), Math.floor(per * k - 3));
}

// The board sizes a message can be built on, for the words (longest first) on a level and size
// setting (0 = automatic: 8 to `most`, 22 unless given) and board shape, each with the message
// lengths that fill its free cells exactly, from lo to hi: [{ n, lo, hi }]; a shorter message takes
// the first free cells of a board whose lo is above it. On a shape, a size whose lines are all
// shorter than the longest word is left out.
export function messageSizes(words, level, size, shape, most = 22) {
  let total = 0;
  for (const w of words) total += w.letters.length;
  const room = crossingRoom(words.length, level);
  const out = [];
  const from = size > 0 ? size : Math.max(8, words[0].letters.length);
  for (let n = from; n <= (size > 0 ? size : most); n++) {
    const mask = shape ? shapeMask(shape, n) : null;
    if (mask !== null && longestLine(mask, n, DIRS[level]) < words[0].letters.length) continue;
    const cells = shapeCells(mask, n);
    const open = cells - total; // free cells when nothing crosses
    const sparse = Math.ceil((1 - DENSEST) * cells); // fewer free cells than this: too dense
    const lo = Math.max(1, open, sparse);
    if (lo <= open + room) out.push({ n, lo, hi: open + room });
  }
  return out;
}

// The levels the versions are built on.
export function setLevels(form) {
  return form.versionMode === "levels" ? ["easy", "medium", "hard"] : [form.level];
}

// For the live counter: the message's letter count, whether that length fits these words at this
// level (every level in level mode) and size setting (the automatic one up to form.most when
// given), whether it fills the free cells exactly, and the nearest lengths below and above that
// fill them exactly (null where none). A message shorter than a board's free cells fits too: it
// takes the first of them, and filler the rest. No board is built.
export function messageFit(read, form) {
  const count = messageLetters(messageText(form), form.finals).length;
  const out = { count, fits: false, exact: false, shorter: null, longer: null };
  const words = read.list.length < 2 ? null : placeable(read.list, form.size, []);
  if (words === null) return out;
  const tables = setLevels(form).map((level) => messageSizes(words, level, form.size, form.shape, form.most));
  const fits = (m) => tables.every((t) => t.some((x) => x.lo <= m && m <= x.hi));
  out.exact = count > 0 && fits(count);
  out.fits = out.exact || (count > 0 && tables.every((t) => t.some((x) => count <= x.hi)));
  for (let m = count - 1; m >= 1 && out.shorter === null; m--) if (fits(m)) out.shorter = m;
  for (let m = count + 1; m <= MESSAGE_MAX && out.longer === null; m++) if (fits(m)) out.longer = m;
  return out;
}

// "אות אחת", "2 אותיות".
export function lettersText(k) {
  return k === 1 ? "אות אחת" : k + " אותיות";
}

// "באות אחת", "ב־3 אותיות": by how much a message is longer or shorter.
function lettersBy(k) {
  return k === 1 ? "באות אחת" : "ב־" + k + " אותיות";
}

// The notes when a message does not fit: what to change, with numbers. `fixed`: the size is fixed.
export const MESSAGE_NOTE = {
  none: "במסר הנסתר אין אותיות בעברית: כתבו אותו בעברית.",
  long: (k, fixed) => "המסר ארוך " + lettersBy(k) + " ממספר המשבצות הפנויות בלוח: קצרו אותו או " +
    (fixed ? "בחרו לוח גדול יותר." : "הורידו מילים."),
  lengths: (a, b) => (a !== null && b !== null
    ? "אורכים שמתאימים למילים האלה: " + a + " או " + lettersText(b) + "."
    : "אורך שמתאים למילים האלה: " + lettersText(a === null ? b : a) + "."),
  full: (fixed) => (fixed
    ? "המילים ממלאות את הלוח בגודל הזה ולא נשאר בו מקום למסר: בחרו לוח גדול יותר או פחות מילים."
    : "המילים ממלאות את הלוח הגדול ביותר ולא נשאר בו מקום למסר: הורידו מילים."),
  need: (n, lo, hi) => "עם המילים האלה, בלוח " + n + " × " + n + " " + (lo === hi
    ? (lo === 1 ? "נשארת בדיוק משבצת פנויה אחת." : "נשארות בדיוק " + lo + " משבצות פנויות.")
    : "נשארות " + lo + " עד " + hi + " משבצות פנויות."),
  words: (add, remove) => "אפשר גם " + [
    add === null ? null : add.one
      ? "להוסיף מילה של " + (add.lo === add.hi ? add.lo : add.lo + " עד " + add.hi) + " אותיות"
      : "להוסיף מילים שיש בהן יחד כ־" + add.lo + " אותיות",
    remove === null ? null : "להוריד מילה של " + remove.k + " אותיות (למשל \"" + remove.show + "\")",
  ].filter((part) => part !== null).join(", או ") + ".",
  levels: "אין אורך מסר שמתאים לכל שלוש הרמות עם המילים האלה: נסו מילים אחרות, או גרסאות ברמה אחת.",
  fail: "לא הצלחנו להכניס את המסר ללוח. אפשר לנסות שוב, או לשנות מעט את המסר או את המילים.",
};

// On a board of fixed size, the message lengths it takes with these words on every level of the
// form: { lo, hi }, or null when there are none.
function fixedNeed(words, form) {
  if (!(form.size > 0)) return null;
  let lo = 1;
  let hi = MESSAGE_MAX;
  for (const level of setLevels(form)) {
    const x = messageSizes(words, level, form.size, form.shape, form.most)[0];
    if (!x) return null;
    lo = Math.max(lo, x.lo);
    hi = Math.min(hi, x.hi);
  }
  return lo <= hi ? { lo, hi } : null;
}

// Whether m letters fit the words (longest first) on every level of the form.
function fitsWith(words, form, m) {
  return setLevels(form).every((level) =>
    messageSizes(words, level, form.size, form.shape, form.most).some((x) => x.lo <= m && m <= x.hi));
}

// What one word more or one word less does for a message of m letters that does not fit: the run
// of lengths of a word to add that makes it fit ({ lo, hi, one: true }), or else the fewest letters
// of a few words of five that do ({ lo, one: false }); and the shortest word to take out that makes
// it fit ({ k, show }). Either is null when nothing of the kind helps.
function wordChanges(words, form, m) {
  const longest = Math.min(10, form.size > 0 ? form.size : form.most || 22);
  const withAdded = (lengths) => [...words, ...lengths.map((k) => ({ letters: "א".repeat(k) }))]
    .sort((a, b) => b.letters.length - a.letters.length);
  let add = null;
  for (let k = 2; k <= longest && words.length < 40; k++) {
    const fits = fitsWith(withAdded([k]), form, m);
    if (fits && add === null) add = { lo: k, hi: k, one: true };
    else if (fits) add.hi = k;
    else if (add !== null) break;
  }
  for (let k = longest + 1; add === null && k <= MESSAGE_MAX; k++) {
    const lengths = Array.from({ length: Math.ceil(k / 5) }, (_, i) => Math.min(5, k - 5 * i));
    if (words.length + lengths.length > 40) break;
    if (lengths.at(-1) >= 2 && fitsWith(withAdded(lengths), form, m)) add = { lo: k, one: false };
  }
  let remove = null;
  const tried = new Set();
  // Shortest first; two words at least stay.
  for (const w of words.length > 2 ? [...words].reverse() : []) {
    if (tried.has(w.letters.length)) continue;
    tried.add(w.letters.length);
    if (fitsWith(words.filter((x) => x !== w), form, m)) {
      remove = { k: w.letters.length, show: w.show };
      break;
    }
  }
  return { add, remove };
}

// How to get there besides changing the message: the exact need of a fixed board and what a word
// more or less does, as notes (null where there is nothing to say).
export function messageWays(fit, words, form) {
  const need = fixedNeed(words, form);
  const { add, remove } = wordChanges(words, form, fit.count);
  return {
    need: need === null ? null : MESSAGE_NOTE.need(form.size, need.lo, need.hi),
    words: add === null && remove === null ? null : MESSAGE_NOTE.words(add, remove),
  };
}

// The notes for a message that does not fit (fit: messageFit's result; words: those to place).
export function messageNotes(fit, words, form) {
  const fixed = form.size > 0;
  const { count, shorter, longer } = fit;
  if (count === 0) return [MESSAGE_NOTE.none];
  const tables = setLevels(form).map((level) => messageSizes(words, level, form.size, form.shape, form.most));
  // A message shorter than the free cells fits, so one that does not is too long for some level's
  // boards: no exact length above it fits either.
  if (shorter === null) return [tables.some((t) => t.length === 0) ? MESSAGE_NOTE.full(fixed) : MESSAGE_NOTE.levels];
  const notes = [MESSAGE_NOTE.long(count - shorter, fixed)];
  // A fixed board's need names the lengths already.
  const ways = messageWays(fit, words, form);
  notes.push(ways.need || MESSAGE_NOTE.lengths(shorter, longer));
  if (ways.words !== null) notes.push(ways.words);
  return notes;
}

