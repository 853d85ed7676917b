// The words with their points (ניקוד) in the lists: "לשמור ניקוד ברשימת המילים". The board holds
// the letters alone, as always; the word list and the clue answers of each record show the words
// as typed, points and all, from its pointedWords. Without the option, or without a word typed
// with points, a record has no pointedWords and its sheets are what they were.
//
// It declares only functions and does nothing at load time. The controller keeps the pointed
// forms of a build's words (pointedOf) and sets them on its records at the build and when the
// option changes.

// A read list's words typed with points: shown text -> the same with its points.
export function pointedOf(list) {
  const pointed = new Map();
  for (const w of list) if (typeof w.pointed === "string") pointed.set(w.show, w.pointed);
  return pointed;
}

// Each record's pointedWords, in the order of its words, when `on` and one of them has points;
// else none.
export function withPoints(puzzles, pointed, on) {
  for (const p of puzzles) {
    const words = p.words || [];
    if (on && words.some((w) => pointed.has(w))) p.pointedWords = words.map((w) => pointed.get(w) ?? w);
    else delete p.pointedWords;
  }
}
