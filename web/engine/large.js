// Large print ("אותיות גדולות"): letters of at least 12 mm and a word list of 16 pt, for young
// children and weak eyes. At that letter size a board of at most LARGE_MAX cells across fits an A4
// page, so the size stays there: a larger fixed size is refused with a note, and the automatic size
// is the smallest one up to LARGE_MAX on which every word goes in.
//
// It declares only functions and const tables and does nothing at load time. The controller calls
// makeLarge in place of makeSet when the switch is on.
import { makeSet } from "./sets.js";
import { readNotes, placeable } from "./notes.js";
import { startSize } from "./levels.js";
import { messageText } from "./message.js";
import { RULES } from "../rules.js";

// The largest board in large print (the sheet's letters are 0.7 of a cell: 12.46 mm at 10).
export const LARGE_MAX = RULES.largeMostSize;

export const LARGE_NOTE = {
  size: (n) => "באותיות גדולות הלוח יכול להיות לכל היותר " + LARGE_MAX + " × " + LARGE_MAX + ", ולכן לוח של " +
    n + " × " + n + " לא נבנה. בחרו גודל קטן יותר או \"אוטומטי\", או בטלו את האותיות הגדולות.",
  full: "באותיות גדולות הלוח יכול להיות לכל היותר " + LARGE_MAX + " × " + LARGE_MAX +
    ", ולא כל המילים נכנסות בו. הורידו מילים, או בטלו את האותיות הגדולות.",
  // Large print and two or four to a page do not go together: a half or a quarter would shrink the letters.
  perPage: "באותיות גדולות מדפיסים תפזורת אחת בעמוד: בחרו \"תפזורת אחת בעמוד\", או בטלו את האותיות הגדולות.",
  // The switch turned on over a board larger than that.
  rebuild: "הלוח שבתצוגה גדול מ־" + LARGE_MAX + " × " + LARGE_MAX +
    ": לחצו על \"ערבוב מחדש\" כדי לבנות אותו מחדש באותיות גדולות.",
};

// makeSet's result for the form in large print; every record it gives carries large: true.
export function makeLarge(random, read, form) {
  if (form.size > LARGE_MAX) return { notes: [...readNotes(read), LARGE_NOTE.size(form.size)], puzzles: null };
  let result = null;
  if (form.size > 0) {
    result = makeSet(random, read, form);
  } else {
    const words = read.list.length < 2 ? null : placeable(read.list, 0, []);
    if (words === null) return makeSet(random, read, form);
    let total = 0;
    for (const w of words) total += w.letters.length;
    const from = Math.min(LARGE_MAX, startSize(words, total, form.level, form.shape));
    for (let n = from; n <= LARGE_MAX; n++) {
      result = makeSet(random, read, { ...form, size: n });
      if (placedAll(result, words.length)) break;
    }
    // A message that fits no size up to 10 has said so in its own notes.
    if (!placedAll(result, words.length) && (result.puzzles !== null || messageText(form) === "")) {
      result.notes.push(LARGE_NOTE.full);
    }
  }
  if (result.puzzles !== null) for (const p of result.puzzles) p.large = true;
  return result;
}

// Whether every version holds all the words.
function placedAll(result, count) {
  return result.puzzles !== null && result.puzzles.every((p) => p.words.length === count);
}
