// Class sets: several versions of one puzzle for a class, the same words in each, placed and
// filled anew; and the one entry point that builds whatever the form asks for.
//
// It declares only functions and const tables and does nothing at load time.
//
// The controller calls makeSet(read, form) to build, and versionLabel(i) for the switcher. With one
// version in the same-level mode, no message and no clues makeSet is makePuzzle itself, draw for
// draw, and gives { notes, puzzles: [its puzzle] }.
import { CLUE_MAX } from "./words.js";
import { NOTE, hebrewOrder, readNotes, placeable } from "./notes.js";
import { startSize } from "./levels.js";
import { placeWords, holdingSize } from "./place.js";
import { fillTested } from "./fill.js";
import { makePuzzle } from "./puzzle.js";
import {
  messageText, messageLetters, messageSizes, setLevels, messageFit, MESSAGE_NOTE, messageNotes,
} from "./message.js";
import { sizesFor, shortSizesFor, messageBuild, messageBoard, shortMessageBoard } from "./message-board.js";
import { RULES } from "../rules.js";

// The level's name, which is also the version's label in level mode.
export const LEVEL_NAMES = RULES.levels;

// The most versions in a set, and how many times a version is redone when it repeats too many
// placements of an earlier one (more than SAME_MOST of its words at the same place and direction).
export const VERSIONS_MAX = RULES.mostVersions;
const REDOS = 20;
const SAME_MOST = 0.2;

// The Hebrew numeral of i (1 to 40) as schools write a version's name: "א׳", "י״א", "ט״ו", "מ׳".
export function versionLabel(i) {
  const tens = Math.floor(i / 10);
  const units = i % 10;
  let letters = (tens > 0 ? "יכלמ"[tens - 1] : "") + (units > 0 ? "אבגדהוזחט"[units - 1] : "");
  if (letters === "יה") letters = "טו"; // not a divine name
  if (letters === "יו") letters = "טז";
  return letters.length === 1 ? letters + "\u05F3" : letters[0] + "\u05F4" + letters[1];
}

// The label of the version of a level at index i of a set of the three levels: the level's name,
// or where the pupils' sheets leave the level out, the version's letter.
function versionName(level, i, hideLevel) {
  return hideLevel ? versionLabel(i + 1) : LEVEL_NAMES[level];
}

// The option turned on or off over a built set: every record takes it, and in a set of the three
// levels the labels follow it.
export function setHideLevel(puzzles, on) {
  const byLevel = puzzles.length === 3 && new Set(puzzles.map((p) => p.level)).size === 3;
  puzzles.forEach((p, i) => {
    if (on) p.hideLevel = true;
    else delete p.hideLevel;
    if (byLevel) p.label = versionName(p.level, i, on);
  });
}

// The line for the pupil's name and class on the puzzle sheets: the record carries it only when on.
export function setNameLine(p, on) {
  if (on) p.nameLine = true;
  else delete p.nameLine;
}

// The notes on the clue lines that were left out or cut; for one line, in the singular.
export const CLUE_NOTE = {
  empty: (shows) => (shows.length === 1
    ? "שורה בלי מילה או בלי רמז לא נכנסה: "
    : "שורות בלי מילה או בלי רמז לא נכנסו: ") + NOTE.items(shows) + ".",
  cut: (shows) => (shows.length === 1
    ? "הרמז של המילה הזאת ארוך מ־" + CLUE_MAX + " תווים וקוצר: "
    : "הרמזים של המילים האלה ארוכים מ־" + CLUE_MAX + " תווים וקוצרו: ") + NOTE.items(shows) + ".",
};

// What the form asks for -> { notes, puzzles: the records of the versions in order, or null }.
// `form` is makePuzzle's plus versions (1 to 40), versionMode ("same" or "levels", which always
// builds easy, medium and hard), message ("" for none), clues (true: the entries carry clues) and
// hideLevel (true: the puzzle sheets leave the level to the solution; the three levels' versions
// are then labelled "א׳", "ב׳", "ג׳" instead of by their levels' names) and nameLine (true: the
// puzzle sheets have a line for the pupil's name and class).
export function makeSet(random, read, form) {
  const result = makeVersions(random, read, form);
  if (form.hideLevel === true && result.puzzles !== null) for (const p of result.puzzles) p.hideLevel = true;
  if (form.nameLine === true && result.puzzles !== null) for (const p of result.puzzles) setNameLine(p, true);
  return result;
}

function makeVersions(random, read, form) {
  const levels = setLevels(form);
  const asked = Math.floor(Number(form.versions) || 1);
  const count = levels.length > 1 ? 3 : Math.min(VERSIONS_MAX, Math.max(1, asked));
  const message = messageText(form);
  const clues = form.clues === true;
  if (count === 1 && levels.length === 1 && message === "" && !clues) {
    const r = makePuzzle(random, read, form);
    return { notes: r.notes, puzzles: r.puzzle === null ? null : [r.puzzle] };
  }
  const notes = readNotes(read);
  if (clues) {
    const at = read.skipped.length > 0 ? 1 : 0;
    const more = [];
    if (read.noClue && read.noClue.length > 0) more.push(CLUE_NOTE.empty(read.noClue));
    if (read.cut && read.cut.length > 0) more.push(CLUE_NOTE.cut(read.cut));
    notes.splice(at, 0, ...more);
  }
  const failed = () => ({ notes, puzzles: null });
  if (read.list.length < 2) {
    notes.push(NOTE.few);
    return failed();
  }
  const words = placeable(read.list, form.size, notes, form.shape, levels[0]);
  if (words === null) return failed();
  const labels = Array.from({ length: count }, (_, i) =>
    (levels.length > 1 ? versionName(levels[i], i, form.hideLevel === true) : count > 1 ? versionLabel(i + 1) : null));
  // "בגרסה ב׳: " or "ברמה קלה: " before a version's own notes: the teacher's, which name the level.
  const prefixes = labels.map((label, i) =>
    (label === null ? "" : levels.length > 1 ? "ברמה " + LEVEL_NAMES[levels[i]] + ": " : "בגרסה " + label + ": "));
  let cores;
  if (message !== "") {
    const letters = messageLetters(message, form.finals);
    const fit = messageFit(read, form);
    if (!fit.fits) {
      notes.push(...messageNotes(fit, words, form));
      return failed();
    }
    cores = messageVersions(random, words, levels, count, form.size, letters, form.shape);
    if (cores === null) notes.push(MESSAGE_NOTE.fail);
  } else {
    cores = plainVersions(random, words, levels, count, form, notes, prefixes);
  }
  if (cores === null) return failed();
  cores.forEach((core, i) => {
    if (core.repeated.length > 0) notes.push(prefixes[i] + NOTE.twice(core.repeated));
  });
  const puzzles = cores.map((core, i) => {
    const placed = new Set(core.words);
    const shown = clues ? read.list.filter((w) => placed.has(w)) : core.words.map((w) => w.show).sort(hebrewOrder());
    const puzzle = {
      title: String(form.title).trim(),
      level: core.level,
      grid: core.grid,
      words: clues ? shown.map((w) => w.show) : shown,
      places: core.places,
      showList: form.showList,
      solution: form.solution,
    };
    if (core.mask) puzzle.mask = core.mask;
    if (labels[i] !== null) puzzle.label = labels[i];
    if (message !== "") puzzle.message = message;
    if (clues) puzzle.clues = shown.map((w) => (typeof w.clue === "string" ? w.clue : w.show));
    return puzzle;
  });
  return { notes, puzzles };
}

// The versions without a message: [{ level, grid, places, words (entries placed), repeated (the
// shown texts of the words its grid reads too often) }], or null.
// In level mode each version is placed as a single puzzle of its level is, at its own size. In
// the same-level mode the first version finds the size; when a later one cannot be placed on it
// and the size is automatic, the size grows and the set starts again, so that every version has
// the same size. Dropped words are noted with the version's prefix.
function plainVersions(random, words, levels, count, form, notes, prefixes) {
  const { size, finals } = form;
  const grow = size === 0;
  let total = 0;
  for (const w of words) total += w.letters.length;
  const shape = form.shape;
  const start = (level) => (grow ? startSize(words, total, level, shape) : size);
  const own = levels.length > 1;
  let n = start(levels[0]);
  let cores = [];
  let drops = [];
  for (let v = 0; v < count; v++) {
    const level = own ? levels[v] : levels[0];
    let placed;
    if (own) {
      placed = placeWords(random, words, start(level), level, grow, 40, shape);
    } else if (v === 0) {
      placed = placeWords(random, words, n, level, grow, 40, shape);
      n = placed.n;
    } else {
      placed = distinct(() => placeWords(random, words, n, level, false, 0, shape), cores);
      if (placed.b === null && grow && n < 22) {
        n++;
        v = -1;
        cores = [];
        drops = [];
        continue;
      }
      if (placed.b === null) placed = distinct(() => placeWords(random, words, n, level, false, 40, shape), cores);
    }
    drops[v] = { placed, level };
    if (placed.b === null) {
      notes.push(...droppedNotes(random, drops, words, shape, prefixes));
      notes.push(prefixes[v] + NOTE.fail);
      return null;
    }
    const { grid, repeated } = fillTested(random, placed.b, placed.words, level, finals);
    cores.push({ level, grid, places: placed.b.places, words: placed.words, repeated, mask: placed.b.mask });
  }
  notes.push(...droppedNotes(random, drops, words, shape, prefixes));
  return cores;
}

// Each version's note on the words it dropped, after every version is built (holdingSize tries
// larger boards, and so leaves the versions' draws as they were); the board that holds them all is
// looked for once for each level and size.
function droppedNotes(random, drops, words, shape, prefixes) {
  const out = [];
  const sizes = new Map();
  drops.forEach(({ placed, level }, v) => {
    if (placed.dropped.length === 0) return;
    const key = level + placed.n;
    if (!sizes.has(key)) sizes.set(key, holdingSize(random, words, placed.n, level, shape));
    out.push(prefixes[v] + NOTE.dropped(placed.dropped, placed.n, sizes.get(key)));
  });
  return out;
}

// The versions with a message: every version's free cells spell the letters. In level mode each
// level has its own size; in the same-level mode the sizes that fit are tried in turn until every
// version is built on one. [{ level, grid, places, words, repeated }], or null.
function messageVersions(random, words, levels, count, size, letters, shape) {
  if (levels.length > 1) {
    const cores = [];
    for (const level of levels) {
      const b = messageBuild(random, words, level, size, letters, shape);
      if (b === null) return null;
      cores.push({ level, grid: b.g, places: b.places, words, repeated: b.repeated, mask: b.mask });
    }
    return cores;
  }
  const level = levels[0];
  const table = messageSizes(words, level, size, shape);
  // The exact fits first, as the message has always been built; a shorter message on the boards
  // with more free cells than it has letters.
  const tries = [...sizesFor(table, letters.length).map((x) => ({ x, short: false })),
    ...shortSizesFor(table, letters.length).map((x) => ({ x, short: true }))];
  for (const { x, short } of tries) {
    const board = () => (short ? shortMessageBoard(random, words, x.n, level, letters, shape, x.lo)
      : messageBoard(random, words, x.n, level, letters, shape));
    const cores = [];
    for (let v = 0; v < count; v++) {
      const { b } = distinct(() => ({ b: board(), words }), cores);
      if (b === null) break;
      cores.push({ level, grid: b.g, places: b.places, words, repeated: b.repeated, mask: b.mask });
    }
    if (cores.length === count) return cores;
  }
  return null;
}

// A version's placement from place() ({ b: { places } or null, words }), placed again while it
// repeats more than SAME_MOST of an earlier version's placements (at most REDOS times; then the
// one that repeats least is kept). A failed placement ends the redos.
function distinct(place, cores) {
  let best = null;
  for (let redo = 0; redo < REDOS; redo++) {
    const placed = place();
    if (placed.b === null) return best === null ? placed : best.placed;
    const same = mostSame(placed, cores);
    if (best === null || same < best.same) best = { placed, same };
    if (same <= SAME_MOST) break;
  }
  return best.placed;
}

// The largest share of a placement's words that lie at the same place and direction as in one of
// the earlier versions (0 when there is none). placed: { b: { places }, words } in the same order.
function mostSame(placed, cores) {
  const key = (p) => p.r + "," + p.c + "," + p.dr + "," + p.dc;
  let most = 0;
  for (const core of cores) {
    const there = new Map();
    core.words.forEach((w, i) => there.set(w.show, key(core.places[i])));
    let same = 0;
    placed.words.forEach((w, i) => {
      if (there.get(w.show) === key(placed.b.places[i])) same++;
    });
    most = Math.max(most, same / placed.words.length);
  }
  return most;
}
