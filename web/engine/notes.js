// What a build tells the teacher about the list, in Hebrew: the notes on words dropped, too long or
// read more than once, and the words in the sheets' order.
import { DIRS } from "./levels.js";
import { SHAPES, shapeMask, longestLine, shapeSizeFor } from "./shapes.js";

// The warning sentences, word for word; for one word, in the singular. Each of the teacher's
// entries in a list stands in an isolate of its own (FSI … PDI), so that Latin letters, digits
// and punctuation in one keep their order and stay apart from the sentence and the next entry.
export const NOTE = {
  items: (shows) => shows.map((show) => "\u2068" + show + "\u2069").join(", "),
  short: (shows) => (shows.length === 1
    ? "מילה קצרה מדי (פחות משתי אותיות) לא נכנסה: "
    : "מילים קצרות מדי (פחות משתי אותיות) לא נכנסו: ") + NOTE.items(shows) + ".",
  extra: (count) => (count === 1
    ? "אפשר עד 40 מילים, ולכן המילה האחרונה לא נכנסה."
    : "אפשר עד 40 מילים, אז " + count + " המילים האחרונות לא נכנסו."),
  few: "צריך לפחות שתי מילים.",
  long: (shows) => (shows.length === 1 ? "לא נכנסה כי היא ארוכה מהלוח: " : "לא נכנסו כי הן ארוכות מהלוח: ") +
    NOTE.items(shows) + ". אפשר לבחור לוח גדול יותר.",
  // Entries in Latin letters alone: the board has Hebrew letters only.
  latin: (shows) => "הלוח בנוי מאותיות עבריות, ולכן " + (shows.length === 1
    ? "המילה באותיות לועזיות לא נכנסה: "
    : "המילים באותיות לועזיות לא נכנסו: ") + NOTE.items(shows) + ".",
  markers: (kind) => (kind === "bullets" ? "הוסרו התבליטים מהרשימה." : "הוסרו מספרי השורות מהרשימה."),
  // The words left off a full board of n × n, all in one sentence; `fits` is the size that holds
  // them all, or 0 when there is none to choose.
  dropped: (shows, n, fits) => (shows.length === 1
    ? "המילה " + NOTE.items(shows) + " לא נכנסה ללוח של " + n + " × " + n + "."
    : "המילים " + NOTE.items(shows.slice(0, -1)) + " ו" + NOTE.items(shows.slice(-1)) +
      " לא נכנסו ללוח של " + n + " × " + n + ".") +
    (fits > 0 ? " אפשר לבחור לוח של " + fits + " × " + fits + ", שבו " + (shows.length === 1 ? "היא נכנסת" : "כולן נכנסות") +
      ", או להוריד מילים." : " אפשר להוריד מילים."),
  // Words longer than every line of a shape at the chosen size; `fits` is the nearest size whose
  // shape holds them, or 0 when none does.
  shapeLong: (shows, shape, size, fits) => (shows.length === 1
    ? "המילה " + NOTE.items(shows) + " ארוכה מדי לצורה \"" + shape + "\" בגודל " + size + " × " + size + ", ולכן לא נכנסה."
    : "המילים " + NOTE.items(shows) + " ארוכות מדי לצורה \"" + shape + "\" בגודל " + size + " × " + size + ", ולכן לא נכנסו.") +
    (fits > 0 ? " בגודל " + fits + " × " + fits + " " + (shows.length === 1 ? "היא נכנסת." : "הן נכנסות.")
      : " גם בגודל הגדול ביותר של הצורה הזאת " + (shows.length === 1 ? "היא לא נכנסת" : "הן לא נכנסות") +
        ". אפשר לבחור צורה אחרת."),
  fail: "לא הצלחנו לבנות תפזורת. אפשר לבחור לוח גדול יותר או פחות מילים.",
  // A pair of words that no board can hold once each, said as soon as the words are read.
  inside: (show, other) => "המילה \"" + show + "\" נמצאת בתוך המילה \"" + other +
    "\", ולכן תופיע בלוח יותר מפעם אחת. כדי שכל מילה תופיע רק פעם אחת, הורידו אחת מהן.",
  insideBack: (show, other) => "המילה \"" + show + "\" נמצאת בתוך המילה \"" + other +
    "\" בקריאה הפוכה, ולכן תופיע בלוח יותר מפעם אחת. כדי שכל מילה תופיע רק פעם אחת, הורידו אחת מהן.",
  reversed: (show, other) => "המילה \"" + show + "\" היא המילה \"" + other +
    "\" בקריאה הפוכה, ולכן כל אחת מהן תופיע בלוח פעמיים. כדי שכל מילה תופיע רק פעם אחת, הורידו אחת מהן.",
  // A board on which some words can still be read more than once.
  twice: (shows) => (shows.length === 1
    ? "המילה \"" + shows[0] + "\" מופיעה בלוח יותר מפעם אחת: ערבבו מחדש או הורידו אותה מהרשימה."
    : "המילים " + shows.map((show) => "\"" + show + "\"").join(", ") +
      " מופיעות בלוח יותר מפעם אחת: ערבבו מחדש או הורידו אותן מהרשימה."),
};

// The order of the word list: the Hebrew collation, as x.localeCompare(y, "he") gives it. One
// collator serves every build. Making the first one loads the collation data, tens of milliseconds
// in a fresh page, so the page may call this ahead of the first build.
const hebrew = { compare: null };

export function hebrewOrder() {
  if (hebrew.compare === null) hebrew.compare = new Intl.Collator("he").compare;
  return hebrew.compare;
}

// The notes on words that no board can show once each, from the list as read: a word inside
// another, forwards or backwards, or a word that is another read backwards. One note per pair.
export function pairNotes(list) {
  const notes = [];
  const text = list.map((w) => w.letters.join(""));
  const back = list.map((w) => w.letters.slice().reverse().join(""));
  list.forEach((w, i) => {
    list.forEach((v, j) => {
      if (i === j) return;
      if (text[j].length === text[i].length) {
        if (i < j && back[i] === text[j] && back[i] !== text[i]) notes.push(NOTE.reversed(w.show, v.show));
      } else if (text[j].includes(text[i])) {
        notes.push(NOTE.inside(w.show, v.show));
      } else if (text[j].includes(back[i])) {
        notes.push(NOTE.insideBack(w.show, v.show));
      }
    });
  });
  return notes;
}

// The notes on what the word reader left out (too short, more than 40), and on words that no board
// can show once each.
export function readNotes(read) {
  const notes = [];
  if (read.markers) notes.push(NOTE.markers(read.markers));
  if (read.latin) notes.push(NOTE.latin(read.latin));
  if (read.skipped.length > 0) notes.push(NOTE.short(read.skipped));
  if (read.extra > 0) notes.push(NOTE.extra(read.extra));
  notes.push(...pairNotes(read.list));
  return notes;
}

// The entries to place, longest first (a stable sort); on a fixed size the ones longer than the
// board are left out with a note. null when fewer than two remain.
export function placeable(list, size, notes, shape, level) {
  let words = list.slice().sort((a, b) => b.letters.length - a.letters.length);
  const mask = size > 0 && shape ? shapeMask(shape, size) : null;
  if (mask !== null) {
    // On a shape, the longest line of the shape in the level's directions is the limit.
    const dirs = DIRS[level] || DIRS.hard;
    const most = longestLine(mask, size, dirs);
    const long = words.filter((w) => w.letters.length > most);
    if (long.length > 0) {
      const label = SHAPES.find((s) => s[0] === shape)[1];
      notes.push(NOTE.shapeLong(long.map((w) => w.show), label, size,
        shapeSizeFor(shape, size + 1, long[0].letters.length, 0, dirs)));
      words = words.filter((w) => w.letters.length <= most);
      return words.length < 2 ? null : words;
    }
  }
  if (size > 0 && words[0].letters.length > size) {
    notes.push(NOTE.long(words.filter((w) => w.letters.length > size).map((w) => w.show)));
    words = words.filter((w) => w.letters.length <= size);
    if (words.length < 2) return null;
  }
  return words;
}
