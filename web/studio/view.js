// What the page shows and reads that holds none of the controller's state: elements by id, the
// message bar, the dialogs' shield, and the form's side of a build (the words, the options, the
// counters, the notes).
//
// It declares functions and the message bar's timer and runs nothing at load.
import {
  parseWords, countLabel, VERSIONS_MAX, SHAPES, SHAPE_DEFAULT, messageText, messageFit, lettersText,
  messageWays, messageNotes, placeable, LARGE_MAX,
} from "../engine/index.js";

export const $ = (id) => document.getElementById(id);

// A text that runs its own way inside a Hebrew sentence (a file's name, a path), as an isolate of
// its own, so that its Latin letters, digits and marks keep their order and do not mix with the
// sentence. `dir`: "ltr" for a path; without it the text's first letter decides.
export function isolate(text, dir) {
  const bdi = document.createElement("bdi");
  bdi.textContent = text;
  if (dir) bdi.dir = dir;
  return bdi;
}

// ---- message bar -------------------------------------------------------

let toastTimer = 0;
// Where the keyboard focus goes back to when the bar closes while it holds the focus.
let toastBack = null;

export function hideToast() {
  clearTimeout(toastTimer);
  const held = $("toast").contains(document.activeElement);
  $("toast").hidden = true;
  delete $("toast").dataset.saved;
  clearSheetOfToast();
  if (held && toastBack && toastBack.isConnected) toastBack.focus();
  toastBack = null;
}

// The bar stands over the bottom of the view column: while it names a saved file (for up to 15 s,
// with its buttons), the stage keeps that much room free at its bottom, and the preview, fitted
// again, ends above it, footer and all. A short message leaves the preview where it is.
export function clearSheetOfToast() {
  const stage = $("stage");
  stage.style.paddingBottom = "";
  if ($("toast").hidden || $("toast").dataset.saved === undefined) return;
  const over = stage.getBoundingClientRect().bottom - $("toast").getBoundingClientRect().top + 8;
  if (over > 0) stage.style.paddingBottom = parseFloat(getComputedStyle(stage).paddingBottom) + over + "px";
}

// text: a string, or a list of strings and isolates (isolate) set in turn, never as markup.
// buttons: a list of { text, gold, action }; any list, even empty, keeps the bar 15 s.
// stay: no time limit; the message stays until it is closed or replaced.
export function toast(text, bad, buttons, stay) {
  $("toastText").replaceChildren(...[].concat(text));
  const row = $("toastBtns");
  row.replaceChildren();
  for (const b of buttons || []) {
    const el = document.createElement("button");
    el.type = "button";
    el.className = b.gold ? "btn btn--gold" : "btn";
    el.textContent = b.text;
    el.addEventListener("click", b.action);
    row.append(el);
  }
  $("toast").classList.toggle("bad", bad === true);
  delete $("toast").dataset.link;
  toastBack = null;
  $("toast").hidden = false;
  delete $("toast").dataset.saved;
  clearSheetOfToast();
  clearTimeout(toastTimer);
  if (!stay) toastTimer = setTimeout(hideToast, buttons ? 15000 : 6000);
}

// The keyboard focus to the bar's first button (a saved file's "פתיחת הקובץ"), and back to `back`
// when the bar closes.
export function focusToast(back) {
  const first = $("toastBtns").firstElementChild;
  if (!first) return;
  first.focus();
  toastBack = back;
}

// The dialogs and the busy overlay take the page out of reach of the keyboard too, not only of
// the mouse.
export function shield() {
  const blocked = !$("about").hidden || !$("busy").hidden || !$("bank").hidden || !$("solveLayer").hidden ||
    !$("staleAsk").hidden;
  for (const id of ["app", "sig", "toast"]) $(id).inert = blocked;
}

// ---- the form's side of a build ----------------------------------------

export function checkedLevel() {
  const radio = document.querySelector('input[name="level"]:checked');
  return radio ? radio.value : "medium";
}

// Read afresh on every call; nothing is cached. With clues on, each line is "answer = clue".
export function readWords() {
  return parseWords($("words").value, $("finals").checked, $("clues").checked);
}

// A count of versions as typed -> a whole number from 1 to 40.
export function clampVersions(value) {
  const k = Math.floor(Number(value));
  return k >= 1 ? Math.min(VERSIONS_MAX, k) : 1;
}

export function versionMode() {
  const radio = document.querySelector('input[name="versionMode"]:checked');
  return radio && radio.value === "levels" ? "levels" : "same";
}

// The count asked for in the same-level mode; level mode shows its fixed 3 in the box and keeps
// that count aside, to give it back when the mode is switched back.
export function sameVersions() {
  const box = $("versions");
  return clampVersions(box.disabled ? box.dataset.same : box.value);
}

export function showVersionMode() {
  const box = $("versions");
  const levels = versionMode() === "levels";
  if (levels && !box.disabled) {
    box.dataset.same = String(clampVersions(box.value));
    box.value = "3";
  } else if (!levels && box.disabled) {
    box.value = box.dataset.same || "1";
  }
  box.disabled = levels;
}

// The sheets to a page chosen: 1, 2 or 4.
export function perPageChoice() {
  const k = Number($("perPage").value);
  return k === 2 || k === 4 ? k : 1;
}

// All that the form gives a build and its records: the words read from the box, the options as
// makeSet takes them, and those that reach the records at once (studio/records.js).
export function buildOptions() {
  return {
    read: readWords(),
    level: checkedLevel(),
    finals: $("finals").checked,
    size: Number($("size").value) || 0,
    title: $("title").value,
    showList: $("showList").checked,
    solution: $("solution").checked,
    versions: versionMode() === "levels" ? 3 : sameVersions(),
    versionMode: versionMode(),
    message: $("message").value,
    clues: $("clues").checked,
    shape: $("shape").value,
    large: $("large").checked,
    hideLevel: $("hideLevel").checked,
    keepPoints: $("keepPoints").checked,
    perPage: perPageChoice(),
    nameLine: $("nameLine").checked,
  };
}

export function updateCount() {
  $("count").textContent = countLabel(readWords().list.length);
}

// The word box's hint and example, for plain words and for clues.
const WORDS_HINT = {
  words: ["מילה או ביטוי בכל שורה (אפשר גם להפריד בפסיקים). עד 40 מילים.",
    "מילה בכל שורה, למשל:\nשופר\nסוכה\nלולב\nאתרוג"],
  clues: ["בכל שורה מילה = רמז (למשל: כלב = dog). שורה בלי רמז מופיעה כמו שהיא. במצב הזה פסיקים לא מפרידים בין מילים. עד 40 מילים.",
    "מילה = רמז בכל שורה, למשל:\nכלב = dog\nתפוח = 🍎\nשמש = מאירה ביום"],
};

export function showCluesHint() {
  const [hint, example] = WORDS_HINT[$("clues").checked ? "clues" : "words"];
  $("wordsHint").textContent = hint;
  $("words").placeholder = example;
}

// "כדי שייכנס בדיוק: 14 או 21 אותיות".
// A message shorter than the free cells: where it goes, and what follows it.
const SHORT_FIT = "המסר ייכנס למשבצות הפנויות הראשונות, ואחריו יבואו אותיות מילוי.";

function fitText(fit) {
  const { shorter, longer } = fit;
  if (shorter !== null && longer !== null) return "כדי שייכנס בדיוק: " + shorter + " או " + lettersText(longer);
  return "כדי שייכנס בדיוק: " + lettersText(shorter === null ? longer : shorter);
}

// The message's letter count, and whether that many letters fit the words as the form stands:
// when not, the nearest lengths that do, or what stands in the way. Nothing to say while the
// message or the word list is empty.
export function showMessageFit() {
  if ($("message").value.trim() === "") {
    $("messageCount").textContent = lettersText(0);
    $("messageFit").textContent = "";
    return;
  }
  const form = buildOptions();
  const read = form.read;
  // Large print builds no board larger than LARGE_MAX.
  if (form.large) form.most = LARGE_MAX;
  const fit = messageFit(read, form);
  $("messageCount").textContent = lettersText(fit.count);
  let text = "";
  const words = read.list.length < 2 ? null : placeable(read.list, form.size, []);
  if (fit.count > 0 && words !== null) {
    if (fit.exact) text = "האורך מתאים למילים האלה.";
    else if (fit.shorter !== null || fit.longer !== null) {
      // A fixed board's need names the lengths already.
      const ways = messageWays(fit, words, form);
      const lengths = ways.need || fitText(fit) + (fit.fits || ways.words === null ? "" : ".");
      // Shorter than the free cells it fits all the same; the exact lengths stay named.
      if (fit.fits) text = SHORT_FIT + " " + (ways.need || lengths + ".");
      else text = ways.words === null ? lengths : lengths + " " + ways.words;
    } else text = fit.fits ? SHORT_FIT : messageNotes(fit, words, form).join(" ");
  }
  $("messageFit").textContent = text;
  $("messageFit").classList.toggle("hint--off", fit.count > 0 && !fit.fits && words !== null);
}

// The notes as plain text; with none the box is hidden (the page's CSS lets [hidden] hide it).
export function showWarn(notes) {
  if (notes.length > 0) $("warn").textContent = notes.join(" ");
  $("warn").hidden = notes.length === 0;
}

// Once there is a puzzle: the button builds another, and the puzzle can be printed and saved.
export function showBuilt() {
  $("make").textContent = "🔀 ערבוב מחדש";
  for (const id of ["print", "pdf", "docx", "solve", "html"]) $(id).disabled = false;
}

// ---- options beyond one puzzle in use -------------------------------------

const PER_PAGE_SHORT = { 2: "שתיים בעמוד", 4: "ארבע בעמוד" };

// "30 גרסאות · מסר נסתר": the options of the folded panel that are not at their defaults.
function optionsInUse() {
  const parts = [];
  if (versionMode() === "levels") parts.push("גרסה לכל רמה");
  else if (sameVersions() > 1) parts.push(sameVersions() + " גרסאות");
  if (messageText({ message: $("message").value }) !== "") parts.push("מסר נסתר");
  if ($("clues").checked) parts.push("רמזים במקום מילים");
  if ($("shape").value !== SHAPE_DEFAULT) parts.push("לוח בצורת " + SHAPES.find((s) => s[0] === $("shape").value)[1]);
  if (PER_PAGE_SHORT[$("perPage").value]) parts.push(PER_PAGE_SHORT[$("perPage").value]);
  if ($("large").checked) parts.push("אותיות גדולות");
  return parts;
}

// Beside the build button, which is always in sight, while the panel that holds them may be folded
// or scrolled away.
export function showOptionsInUse() {
  const parts = optionsInUse();
  $("inUseText").textContent = parts.join(" · ");
  $("inUse").hidden = parts.length === 0;
}
