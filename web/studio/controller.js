// The studio page's controller: builds and holds the puzzle or the class set, draws and scales
// the preview of the version shown, prints and saves through the program, and wires the page up
// when it starts (start, from main.js).
import { CREDIT } from "./page.js";
import {
  HINTS, LEVEL_NAMES, SHAPES, SHAPE_DEFAULT, makeLarge, LARGE_MAX, LARGE_NOTE, pointedOf,
} from "../engine/index.js";
import { warmUp } from "./warm-up.js";
import {
  $, isolate, hideToast, clearSheetOfToast, toast, focusToast, shield, checkedLevel, clampVersions, showVersionMode,
  buildOptions, perPageChoice, updateCount, showCluesHint, showMessageFit, showWarn, showBuilt,
  sameVersions, showOptionsInUse,
} from "./view.js";
import { call, UNREAD, showCallError, startPings } from "./link.js";
import { sendDraft, resendDraft, saveDraft, keptForm, restore } from "./draft.js";
import { openBank, closeBank, useBank, showBankChoice, bankEdited } from "./bank.js";
import { showTitleCount, pasteTitle } from "./title.js";
import { openClassroom, closeClassroom } from "./classroom.js";
import { makePages, previewPage, fitsPerPage, perPageNote, showPerPageHint } from "./per-page.js";
import { leftOut, isStale, showStale, formSign, askStale, answerAsk } from "./stale.js";
import { present } from "./records.js";
import { closeAbout, isAccepted, startAbout, wireAbout } from "./about.js";

// The last build: { versions: its records, pointed: the words typed with points }; the options the
// records on screen show (buildOptions() at the build, with what has reached them since); and
// those records (records.js), the versions in order (one for a single puzzle), and the one in the
// preview.
let built = null;
let shownOptions = null;
let puzzles = null;
let shown = 0;
let view = "puzzle";
// The preview at the stage's whole width, the form folded away: a readable sheet in a small window.
let zoomed = false;
// What the builds draw from: the page's random source, handed in at the start.
let random = null;

const BUSY_TEXT = { pdf: "יוצרים PDF...", docx: "יוצרים קובץ Word...", html: "יוצרים קובץ לפתרון..." };

// ---- busy overlay ----------------------------------------------------

function busy(on, text) {
  $("busyText").textContent = text || "רגע...";
  $("busy").hidden = !on;
  shield();
}

// ---- puzzle and preview ----------------------------------------------

// The build button: new versions from the form, the first one shown; when none can be made, only
// the notes change.
function build() {
  const form = buildOptions();
  // Large print takes a whole page for each puzzle.
  const result = form.large && form.perPage !== 1 ? { notes: [LARGE_NOTE.perPage], puzzles: null }
    : (form.large ? makeLarge : makePages)(random, form.read, form);
  showWarn(result.notes);
  if (result.puzzles === null) return;
  if ($("toast").dataset.saved !== undefined) hideToast();
  built = { versions: result.puzzles, pointed: pointedOf(form.read.list) };
  shownOptions = form;
  puzzles = present(built, shownOptions);
  shown = 0;
  showStale(shownOptions);
  forget();
  showBuilt();
  showSwitch();
  draw();
}

// The build button's click, also run when the teacher asks to build before printing or saving.
function makeClicked() {
  build();
  // The notes sit low in the panel; bring them above the dock so they are seen. In a
  // window too narrow for two columns (the style's one-column width) the preview lies below the
  // panel: go to it. Only then is the page laid out here, before its next frame.
  if (!$("warn").hidden) $("warn").scrollIntoView({ block: "nearest" });
  else if (puzzles && matchMedia("(max-width: 650px)").matches
    && $("view").getBoundingClientRect().top > innerHeight / 2) $("view").scrollIntoView();
}

// What printing and saving send: the single record, or the set's list of records.
function sent() {
  return puzzles.length > 1 ? puzzles : puzzles[0];
}

function draw() {
  if (!puzzles) return;
  $("empty").hidden = true;
  $("tabs").hidden = false;
  const old = $("stage").querySelector(".paper");
  if (old) old.remove();
  const paper = document.createElement("div");
  paper.className = "paper";
  paper.append(sheetOf(shown));
  $("stage").append(paper);
  fit();
  if (puzzles.length > 1) requestIdleCallback(drawAhead);
}

// The sheets of a set's versions, drawn ahead while the page is idle so that the switcher shows
// the next or the previous one at once: "version:view" -> sheet. Any change of the versions drops
// them (forget).
const drawn = new Map();

function sheetOf(i) {
  const key = i + ":" + view;
  const sheet = drawn.get(key) || previewPage(puzzles, i, view === "answers");
  if (puzzles.length > 1) drawn.set(key, sheet);
  return sheet;
}

function drawAhead() {
  if (!puzzles || puzzles.length < 2) return;
  const near = [shown, (shown + 1) % puzzles.length, (shown + puzzles.length - 1) % puzzles.length];
  const keep = new Set(near.map((i) => i + ":" + view));
  for (const key of drawn.keys()) if (!keep.has(key)) drawn.delete(key);
  for (const i of near) sheetOf(i);
}

function forget() {
  drawn.clear();
}

// The preview scaled to the stage from sizes known without laying the page out: the sheet is A4,
// and the stage's room inside its padding is kept by an observer, which scales the preview again
// whenever the stage changes size (before that frame is painted).
const SHEET_PX = { w: 210 * 96 / 25.4, h: 297 * 96 / 25.4 };
let stageRoom = null;
new ResizeObserver((entries) => {
  stageRoom = entries[entries.length - 1].contentRect;
  fit();
}).observe($("stage"));

function fit() {
  const paper = $("stage").querySelector(".paper");
  if (!paper || !stageRoom) return;
  const sheet = paper.firstElementChild;
  const w = SHEET_PX.w;
  const h = SHEET_PX.h;
  // Zoomed, the sheet takes the stage's width and the stage scrolls.
  let sc = zoomed ? stageRoom.width / w : Math.min(stageRoom.width / w, stageRoom.height / h);
  sc = Math.min(1.2, Math.max(0.3, sc));
  paper.style.width = w * sc + "px";
  paper.style.height = h * sc + "px";
  sheet.style.transform = "scale(" + sc + ")";
}

function setZoom(on) {
  zoomed = on;
  $("app").classList.toggle("app--zoom", on);
  $("zoom").textContent = on ? "↩ חזרה לטופס" : "🔍 הגדלת התצוגה";
}

function setView(v) {
  view = v;
  for (const [id, name] of [["tPuzzle", "puzzle"], ["tAnswers", "answers"]]) {
    const on = v === name;
    $(id).setAttribute("aria-selected", on ? "true" : "false");
    $(id).tabIndex = on ? 0 : -1;
  }
  draw();
}

// ---- the version switcher --------------------------------------------

// Shown only for a set: "גרסה ב׳ (2 מתוך 30)", and in a set of the three levels, whose labels
// are the levels' names, "רמה קלה (1 מתוך 3)".
function showSwitch() {
  const many = puzzles.length > 1;
  $("switch").hidden = !many;
  if (!many) return;
  const p = puzzles[shown];
  const kind = p.label === LEVEL_NAMES[p.level] ? "רמה " : "גרסה ";
  // The teacher sees the level the pupils' sheets leave out.
  const level = p.hideLevel === true ? " · רמה " + LEVEL_NAMES[p.level] : "";
  $("vLabel").textContent = kind + p.label + level + " (" + (shown + 1) + " מתוך " + puzzles.length + ")";
}

// The next (1) or previous (-1) version, round from the last to the first.
function step(by) {
  if (!puzzles || puzzles.length < 2) return;
  shown = (shown + by + puzzles.length) % puzzles.length;
  showSwitch();
  draw();
}

// ---- printing and saving ---------------------------------------------

// Printing and saving send what the preview shows. When the form has changed since the build, the
// teacher says whether to build first (as the build button does) or to send what is shown; that
// answer holds until the form changes again. True when the sending goes on.
async function upToDate(kind) {
  if (!isStale(shownOptions) || leftOut === formSign()) return true;
  const answer = await askStale(kind);
  if (answer !== "build") return answer === "shown";
  makeClicked();
  return !isStale(shownOptions);
}

async function printPuzzle() {
  if (!puzzles || !(await upToDate("print"))) return;
  try {
    const reply = await call("/api/print", sent());
    // Only our own print page may be opened from here.
    const url = new URL(reply.url, location.href);
    if (url.origin !== location.origin) throw new Error(UNREAD);
    if (!window.open(url.href, "print", "width=900,height=1000")) {
      toast("החלון של ההדפסה לא נפתח.", true);
    }
  } catch (err) {
    showCallError(err);
  }
}

// A success shows nothing (the file or folder comes up by itself); a failure says where to find it.
function openPath(path) {
  call("/api/open", path ? { path } : {}).catch(showCallError);
}

// The overlay takes the focus away from the page; it comes back to the saved file's button, or
// to where it was when the save failed.
async function saveAs(kind) {
  if (!puzzles || !(await upToDate("save"))) return;
  const from = document.activeElement;
  busy(true, BUSY_TEXT[kind]);
  try {
    const reply = await call("/api/" + kind, sent());
    busy(false);
    toast(["נשמר: ", isolate(reply.name)], false, [
      { text: "פתיחת הקובץ", gold: true, action: () => openPath(reply.path) },
      { text: "פתיחת התיקייה", gold: false, action: () => openPath("") },
    ]);
    // It names the file of this puzzle: a new build takes it away.
    $("toast").dataset.saved = "";
    clearSheetOfToast();
    focusToast(from);
  } catch (err) {
    busy(false);
    showCallError(err);
    if (from && from.isConnected && from !== document.body) from.focus();
  }
}

// The folded options unfolded and brought into sight.
function showForm() {
  $("more").open = true;
  $("more").scrollIntoView({ block: "nearest" });
  $("more").querySelector("summary").focus();
}

// ---- level hint ------------------------------------------------------

function showLevelHint() {
  $("levelHint").textContent = HINTS[checkedLevel()] || "";
}

// ---- wiring ----------------------------------------------------------

function live(id, event, change) {
  $(id).addEventListener(event, () => {
    if (change) change();
    saveDraft();
  });
}

// An option that reaches the records at once: the records made again with it, and redrawn unless
// the sheets do not show it.
function reshow(change, redraw = true) {
  if (!puzzles) return;
  shownOptions = { ...shownOptions, ...change };
  puzzles = present(built, shownOptions);
  if (!redraw) return;
  forget();
  draw();
}

// What the form's fields do as they change.
function wireForm() {
  live("title", "input", () => {
    showTitleCount();
    reshow({ title: $("title").value });
  });
  $("title").addEventListener("paste", pasteTitle);
  live("showList", "change", () => reshow({ showList: $("showList").checked }));
  live("nameLine", "change", () => reshow({ nameLine: $("nameLine").checked }));
  // Neither sheet shows the solution option, so there is nothing to redraw.
  live("solution", "change", () => reshow({ solution: $("solution").checked }, false));
  live("keepPoints", "change", () => reshow({ keepPoints: $("keepPoints").checked }));
  live("hideLevel", "change", () => {
    if (!puzzles) return;
    reshow({ hideLevel: $("hideLevel").checked }, false);
    forget();
    showSwitch();
    draw();
  });
  // The message fits or not by the words, the level, the size, the final letters, the version mode
  // and the clues option: its hint follows each of them.
  live("words", "input", () => {
    bankEdited();
    updateCount();
    showMessageFit();
  });
  live("finals", "change", showMessageFit);
  live("size", "change", showMessageFit);
  live("shape", "change");
  // Boards that large print fits take the switch at once; larger ones at the next build.
  live("large", "change", () => {
    if ($("large").checked && perPageChoice() !== 1) return showWarn([LARGE_NOTE.perPage]);
    if (!puzzles) return;
    if (puzzles[0].grid.length > LARGE_MAX) {
      if ($("large").checked) showWarn([LARGE_NOTE.rebuild]);
      return;
    }
    reshow({ large: $("large").checked });
  });
  live("clues", "change", () => {
    // Turned on by the word bank's pictures too: the option shows where it can be turned off.
    if ($("clues").checked) $("more").open = true;
    showCluesHint();
    updateCount();
    showMessageFit();
  });
  live("message", "input", showMessageFit);
  live("versions", "input", () => showPerPageHint(sameVersions()));
  // A built puzzle takes a new choice at once where its board fits it; else the note says why not.
  live("perPage", "change", () => {
    showPerPageHint(sameVersions());
    const k = perPageChoice();
    if (k !== 1 && $("large").checked) return showWarn([LARGE_NOTE.perPage]);
    if (!puzzles) return;
    const n = puzzles[0].grid.length;
    if (!fitsPerPage(k, n)) return showWarn([perPageNote(k, n, false)]);
    showWarn([]);
    reshow({ perPage: k });
  });
  // The box shows the count that is used.
  $("versions").addEventListener("change", () => {
    $("versions").value = String(clampVersions($("versions").value));
  });
  for (const radio of document.querySelectorAll('input[name="versionMode"]')) {
    radio.addEventListener("change", () => {
      showVersionMode();
      showMessageFit();
      saveDraft();
    });
  }
  for (const radio of document.querySelectorAll('input[name="level"]')) {
    radio.addEventListener("change", () => {
      showLevelHint();
      showMessageFit();
      saveDraft();
    });
  }

  $("make").addEventListener("click", makeClicked);
  // After each field's own listener: whether the preview still shows the form, and the options in use.
  for (const type of ["input", "change"]) {
    $("app").querySelector(".form").addEventListener(type, () => {
      showStale(shownOptions);
      showOptionsInUse();
    });
  }
}

// The buttons, the tabs, the version switcher and the dialogs.
function wireActions() {
  $("inUseShow").addEventListener("click", showForm);
  $("zoom").addEventListener("click", () => setZoom(!zoomed));
  $("askBuild").addEventListener("click", () => answerAsk("build"));
  $("askShown").addEventListener("click", () => answerAsk("shown"));
  $("askCancel").addEventListener("click", () => answerAsk(null));
  $("staleAsk").addEventListener("click", (e) => {
    if (e.target === $("staleAsk")) answerAsk(null);
  });
  $("print").addEventListener("click", printPuzzle);
  $("pdf").addEventListener("click", () => saveAs("pdf"));
  $("docx").addEventListener("click", () => saveAs("docx"));
  $("html").addEventListener("click", () => saveAs("html"));
  $("solve").addEventListener("click", () => {
    if (puzzles) openClassroom(puzzles, shown);
  });
  // Leaving the whole screen (the browser's own Escape) leaves the classroom mode too.
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement) closeClassroom();
  });
  $("folder").addEventListener("click", () => openPath(""));

  $("tPuzzle").addEventListener("click", () => setView("puzzle"));
  $("tAnswers").addEventListener("click", () => setView("answers"));
  $("tabs").addEventListener("keydown", (e) => {
    if (e.key !== "ArrowLeft" && e.key !== "ArrowRight") return;
    if (e.target.getAttribute("role") !== "tab") return;
    const next = view === "puzzle" ? "answers" : "puzzle";
    setView(next);
    $(next === "puzzle" ? "tPuzzle" : "tAnswers").focus();
  });

  // Right to left: the previous version is on the right.
  $("vPrev").addEventListener("click", () => step(-1));
  $("vNext").addEventListener("click", () => step(1));
  $("switch").addEventListener("keydown", (e) => {
    const by = { ArrowLeft: 1, ArrowRight: -1 }[e.key];
    if (by === undefined) return;
    e.preventDefault();
    step(by);
  });

  $("bankBtn").addEventListener("click", () => openBank(random));
  $("bankX").addEventListener("click", closeBank);
  $("bankCancel").addEventListener("click", closeBank);
  $("bankUse").addEventListener("click", () => useBank(random));
  $("bank").addEventListener("click", (e) => {
    if (e.target === $("bank")) closeBank();
  });
  $("bank").addEventListener("change", () => showBankChoice(random));
  $("bankCount").addEventListener("input", () => showBankChoice(random));

  $("toastX").addEventListener("click", hideToast);
  wireAbout();
  document.addEventListener("keydown", (e) => {
    if (e.key !== "Escape" || !isAccepted()) return;
    if (!$("staleAsk").hidden) {
      answerAsk(null);
      return;
    }
    if (!$("solveLayer").hidden) {
      closeClassroom();
      return;
    }
    if (!$("bank").hidden) {
      closeBank();
      return;
    }
    closeAbout();
    hideToast();
  });
}

// ---- start-up --------------------------------------------------------

// The page's start: the random source that builds draw from (the page's own, unseeded), then the
// form, the buttons and the dialogs wired up, and the form filled from the draft.
export function start(pageRandom) {
  random = pageRandom;
  wireForm();
  wireActions();
  // The signature links to the maker's address, which ends the credit line.
  const maker = CREDIT.slice(CREDIT.lastIndexOf(" ") + 1);
  if (/^https?:\/\//.test(maker)) $("sigLink").href = maker;

  for (let n = 8; n <= 22; n++) {
    $("size").add(new Option(n + " × " + n, String(n)));
  }
  for (const [name, label] of SHAPES) $("shape").add(new Option(label, name, name === SHAPE_DEFAULT, name === SHAPE_DEFAULT));

  call("/api/state").then((state) => {
    const kept = keptForm();
    if (kept) restore(kept);
    else if (state.draft !== undefined && state.draft !== null) restore(state.draft);
    showLevelHint();
    showCluesHint();
    showPerPageHint(sameVersions());
    updateCount();
    showTitleCount();
    showMessageFit();
    showOptionsInUse();
    // The program gets what the browser kept, which also drops the kept copy.
    if (kept) sendDraft();
    startAbout(state.accepted === true);
  }, () => {});

  // Back after a gap: what was typed meanwhile goes to the program now.
  startPings(resendDraft);

  // The first build's one-time costs (collation, the sheet's fonts) are paid while the user types,
  // once the page has loaded.
  // This script runs when it is ready, which may be after the load.
  if (document.readyState === "complete") requestIdleCallback(warmUp);
  else addEventListener("load", () => requestIdleCallback(warmUp));
}
