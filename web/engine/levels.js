// The three levels: the directions a word may run in, the board's size and the words' overlaps on
// each, the sentence the studio shows for each, and the board's size for a list of words.
import { shapeMask, shapeSizeFor } from "./shapes.js";

// Directions (dr, dc) of each level, in this order; column 0 is drawn on the right, so dc = 1 reads
// right to left. The hard list is all eight; decoys and the uniqueness test use it on every level.
export const DIRS = {
  easy: [[0, 1], [1, 0]],
  medium: [[0, 1], [1, 0], [1, 1], [1, -1]],
  hard: [[0, 1], [1, 0], [1, 1], [1, -1], [0, -1], [-1, 0], [-1, -1], [-1, 1]],
};

// Per level: size factor k, added to the longest word for the size, share of filler drawn from the
// words (mix), decoys. The overlap preference (easy: avoid, hard: seek with p = 0.6) is in tryBuild.
export const LEVELS = {
  easy: { k: 2.3, add: 0, mix: 0.15, decoys: false },
  medium: { k: 1.9, add: 0, mix: 0.4, decoys: false },
  hard: { k: 1.6, add: 1, mix: 0.7, decoys: true },
};

export const HINTS = {
  easy: "מילים רק מימין לשמאל ומלמעלה למטה. מתאים לילדים.",
  medium: "נוספים גם אלכסונים יורדים.",
  hard: "מילים בכל הכיוונים, גם הפוך ובאלכסון עולה, עם אותיות מטעות.",
};

// Step 8, automatic size: from the longest word's and the total letter count.
export function autoSize(longest, total, level) {
  const L = LEVELS[level];
  return Math.min(20, Math.max(8, longest + L.add, Math.ceil(Math.sqrt(total * L.k))));
}

// The automatic size on a shape: the square's, grown until the shape's own cells give the words
// the room the level gives them on a square, and one of its lines holds the longest word (at
// most 22, where placing grows no further).
export function startSize(words, total, level, shape) {
  const n = autoSize(words[0].letters.length, total, level);
  if (!shape || shapeMask(shape, n) === null) return n;
  const L = LEVELS[level];
  return shapeSizeFor(shape, n, words[0].letters.length + L.add, Math.ceil(total * L.k), DIRS[level]) || 22;
}
