// One puzzle, from the list read to the record: the board's size, the placement, the filling and
// the test, and the notes.
//
// Pure, as the whole engine: it declares only functions and const tables, touches no page and runs
// nothing at load. collect(di), the gathering of candidates, lives inside tryBuild (place.js).
import { startSize } from "./levels.js";
import { NOTE, hebrewOrder, readNotes, placeable } from "./notes.js";
import { placeWords, holdingSize } from "./place.js";
import { fillTested } from "./fill.js";

// Steps 1 to 11 without the page: `read` is parseWords()'s result, `form` holds level, finals,
// size (0 = automatic), title, showList, solution. Returns { notes, puzzle (the record, or null on
// failure), placed (the word entries in placement order), tested (false when some word is read
// more often than its floor; a note names those words) }.
export function makePuzzle(random, read, form) {
  const { level, finals, size } = form;
  const notes = readNotes(read);
  const failed = () => ({ notes, puzzle: null, placed: [], tested: false });
  if (read.list.length < 2) {
    notes.push(NOTE.few);
    return failed();
  }
  const words = placeable(read.list, size, notes);
  if (words === null) return failed();
  let total = 0;
  for (const w of words) total += w.letters.length;
  const n = size > 0 ? size : startSize(words, total, level, form.shape);
  const placed = placeWords(random, words, n, level, size === 0, 40, form.shape);
  if (placed.b === null) {
    if (placed.dropped.length > 0) notes.push(droppedNote(random, words, placed, level, form.shape));
    notes.push(NOTE.fail);
    return failed();
  }
  const { grid, tested, repeated } = fillTested(random, placed.b, placed.words, level, finals);
  // After the filling, so that looking for the size that holds every word leaves the puzzle as it is.
  if (placed.dropped.length > 0) notes.push(droppedNote(random, words, placed, level, form.shape));
  if (!tested) notes.push(NOTE.twice(repeated));
  const puzzle = {
    title: String(form.title).trim(),
    level,
    grid,
    words: placed.words.map((w) => w.show).sort(hebrewOrder()),
    places: placed.b.places,
    showList: form.showList,
    solution: form.solution,
  };
  if (placed.b.mask) puzzle.mask = placed.b.mask;
  return { notes, puzzle, placed: placed.words, tested };
}

// The one note on the words that placeWords dropped from `words` on its board of placed.n.
function droppedNote(random, words, placed, level, shape) {
  return NOTE.dropped(placed.dropped, placed.n, holdingSize(random, words, placed.n, level, shape));
}
