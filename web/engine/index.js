// The puzzle engine: a typed word list read into words, and the puzzle or class set built from it
// (boards, their records and the notes that say what could not be done). Pure: it touches no page
// and runs nothing at load; the studio builds with it, and the tests and benchmarks run it in Node.
export { clean, parseWords, countLabel } from "./words.js";
export { SHAPES, SHAPE_DEFAULT } from "./shapes.js";
export { shuffle } from "./random.js";
export { HINTS, startSize } from "./levels.js";
export { placeable, hebrewOrder } from "./notes.js";
export { ABC } from "./fill.js";
export { countIn } from "./count.js";
export { makePuzzle } from "./puzzle.js";
export { messageText, messageLetters, messageFit, lettersText, messageWays, messageNotes } from "./message.js";
export { LEVEL_NAMES, VERSIONS_MAX, setHideLevel, setNameLine, makeSet } from "./sets.js";
export { LARGE_MAX, LARGE_NOTE, makeLarge } from "./large.js";
export { pointedOf, withPoints } from "./points.js";
