// The view's buttons and its version picker: the hint, the solution shown or hidden, starting
// again, closing, and picking another version (or being told that the one asked for is missing).
import { foundWords } from "./logic.js";
import { svgNode } from "./dom.js";
import { SOLVE_TEXT } from "./text.js";
import { say } from "./layout.js";
import { refresh } from "./found.js";
import { words } from "./list.js";
import { showVersion } from "./version.js";

// The first letter of a word not found yet pulses on the board.
function hint(s) {
  const { p, n } = s;
  const found = foundWords(s.progress);
  const w = s.places.findIndex((at, i) => at >= 0 && !found.has(i));
  if (w < 0) return;
  const first = p.places[s.places[w]];
  const pulse = svgNode("rect", { x: n - first.c - 1, y: first.r, width: 1, height: 1, class: "solve__pulse" });
  s.layers.marks.prepend(pulse);
  setTimeout(() => pulse.remove(), 2600);
  say(s.ui, SOLVE_TEXT.hint);
}

export function wireTools(s) {
  const { ui, options } = s;
  ui.hintBtn.addEventListener("click", () => hint(s));

  ui.revealBtn.addEventListener("click", () => {
    s.revealed = !s.revealed;
    ui.revealBtn.setAttribute("aria-pressed", String(s.revealed));
    ui.revealBtn.textContent = s.revealed ? "הסתרת הפתרון" : "הצגת הפתרון";
    refresh(s, false);
  });

  ui.restartBtn.addEventListener("click", () => {
    s.store.clear();
    showVersion(s, s.versions.indexOf(s.p));
    say(ui, SOLVE_TEXT.count(0, words(s).length) + ".");
  });

  if (ui.closeBtn) ui.closeBtn.addEventListener("click", () => options.onClose());
  if (ui.picker) {
    ui.picker.addEventListener("change", () => {
      const i = Number(ui.picker.value);
      ui.missingLine.hidden = true;
      showVersion(s, i);
      if (options.onPick) options.onPick(i);
    });
  }
}

// A version asked for that the file does not hold: the line says so over the list, which takes
// the focus; picking a version takes the line away.
export function askVersion(s, name) {
  const { picker, missingLine } = s.ui;
  if (!picker) return;
  missingLine.textContent = "בקובץ הזה אין גרסה " + name + ". בחרו גרסה:";
  missingLine.hidden = false;
  picker.focus();
}
