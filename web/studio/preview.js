// The preview: the sheet of the version shown, on the tab shown, scaled to the stage; the
// sheets of a set's neighbouring versions drawn ahead; the zoom, the tabs and the version
// switcher.
import { LEVEL_NAMES } from "../engine/index.js";
import { $ } from "./view.js";
import { previewPage } from "./per-page.js";
import { studio } from "./state.js";

export function draw() {
  if (!studio.puzzles) return;
  $("empty").hidden = true;
  $("tabs").hidden = false;
  const old = $("stage").querySelector(".paper");
  if (old) old.remove();
  const paper = document.createElement("div");
  paper.className = "paper";
  paper.append(sheetOf(studio.shown));
  $("stage").append(paper);
  fit();
  if (studio.puzzles.length > 1) requestIdleCallback(drawAhead);
}

// The sheets of a set's versions, drawn ahead while the page is idle so that the switcher shows
// the next or the previous one at once: "version:view" -> sheet. Any change of the versions drops
// them (forget).
const drawn = new Map();

function sheetOf(i) {
  const { puzzles, view } = studio;
  const key = i + ":" + view;
  const sheet = drawn.get(key) || previewPage(puzzles, i, view === "answers");
  if (puzzles.length > 1) drawn.set(key, sheet);
  return sheet;
}

function drawAhead() {
  const { puzzles, shown, view } = studio;
  if (!puzzles || puzzles.length < 2) return;
  const near = [shown, (shown + 1) % puzzles.length, (shown + puzzles.length - 1) % puzzles.length];
  const keep = new Set(near.map((i) => i + ":" + view));
  for (const key of drawn.keys()) if (!keep.has(key)) drawn.delete(key);
  for (const i of near) sheetOf(i);
}

export function forget() {
  drawn.clear();
}

// The preview scaled to the stage from sizes known without laying the page out: the sheet is A4,
// and the stage's room inside its padding is kept by an observer (watchStage), which scales the
// preview again whenever the stage changes size (before that frame is painted).
const SHEET_PX = { w: 210 * 96 / 25.4, h: 297 * 96 / 25.4 };
let stageRoom = null;

export function watchStage() {
  new ResizeObserver((entries) => {
    stageRoom = entries[entries.length - 1].contentRect;
    fit();
  }).observe($("stage"));
}

function fit() {
  const paper = $("stage").querySelector(".paper");
  if (!paper || !stageRoom) return;
  const sheet = paper.firstElementChild;
  const w = SHEET_PX.w;
  const h = SHEET_PX.h;
  // Zoomed, the sheet takes the stage's width and the stage scrolls.
  let sc = studio.zoomed ? stageRoom.width / w : Math.min(stageRoom.width / w, stageRoom.height / h);
  sc = Math.min(1.2, Math.max(0.3, sc));
  paper.style.width = w * sc + "px";
  paper.style.height = h * sc + "px";
  sheet.style.transform = "scale(" + sc + ")";
}

export function setZoom(on) {
  studio.zoomed = on;
  $("app").classList.toggle("app--zoom", on);
  $("zoom").textContent = on ? "↩ חזרה לטופס" : "🔍 הגדלת התצוגה";
}

export function setView(v) {
  studio.view = v;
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
export function showSwitch() {
  const { puzzles, shown } = studio;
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
export function step(by) {
  const { puzzles } = studio;
  if (!puzzles || puzzles.length < 2) return;
  studio.shown = (studio.shown + by + puzzles.length) % puzzles.length;
  showSwitch();
  draw();
}
