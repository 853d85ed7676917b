// Showing one version of the set: its progress read from where it is kept, its board drawn, its
// list filled and what was found before marked again, with no selection under way.
import { wordPlaces, readProgress } from "./logic.js";
import { drawBoard, moveCursor } from "./drawing.js";
import { fillList, fitList } from "./list.js";
import { markFound, refresh } from "./found.js";

export function showVersion(s, i) {
  const { ui } = s;
  s.p = s.versions[i];
  if (ui.picker) ui.picker.value = String(i);
  s.store = s.options.storeFor(s.p);
  s.progress = readProgress(s.p, s.store.load());
  s.places = wordPlaces(s.p);
  s.n = s.p.grid.length;
  s.revealed = false;
  ui.revealBtn.setAttribute("aria-pressed", "false");
  ui.revealBtn.textContent = "הצגת הפתרון";
  s.anchor = null;
  s.pending = null;
  s.drag = null;
  s.cursor = { r: 0, c: 0 };
  ui.title.textContent = s.p.title ? s.p.title : "תפזורת";
  drawBoard(s);
  moveCursor(s, 0, 0);
  fillList(s);
  for (const f of s.progress.found) markFound(s, f);
  refresh(s, false);
  fitList(s);
}
