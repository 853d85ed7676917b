// The studio page's controller: the build that makes new versions from the form, and the options
// that reach the records on screen at once, without a build.
import { makeLarge, LARGE_NOTE, pointedOf } from "../engine/index.js";
import { $, hideToast, buildOptions, showWarn, showBuilt } from "./view.js";
import { makePages } from "./per-page.js";
import { showStale } from "./stale.js";
import { present } from "./records.js";
import { studio } from "./state.js";
import { draw, forget, showSwitch } from "./preview.js";

// The build button: new versions from the form, the first one shown; when none can be made, only
// the notes change.
function build() {
  const form = buildOptions();
  // Large print takes a whole page for each puzzle.
  const result = form.large && form.perPage !== 1 ? { notes: [LARGE_NOTE.perPage], puzzles: null }
    : (form.large ? makeLarge : makePages)(studio.random, form.read, form);
  showWarn(result.notes);
  if (result.puzzles === null) return;
  if ($("toast").dataset.saved !== undefined) hideToast();
  studio.built = { versions: result.puzzles, pointed: pointedOf(form.read.list) };
  studio.shownOptions = form;
  studio.puzzles = present(studio.built, studio.shownOptions);
  studio.shown = 0;
  showStale(studio.shownOptions);
  forget();
  showBuilt();
  showSwitch();
  draw();
}

// The build button's click, also run when the teacher asks to build before printing or saving.
export function makeClicked() {
  build();
  // The notes sit low in the panel; bring them above the dock so they are seen. In a
  // window too narrow for two columns (the style's one-column width) the preview lies below the
  // panel: go to it. Only then is the page laid out here, before its next frame.
  if (!$("warn").hidden) $("warn").scrollIntoView({ block: "nearest" });
  else if (studio.puzzles && matchMedia("(max-width: 650px)").matches
    && $("view").getBoundingClientRect().top > innerHeight / 2) $("view").scrollIntoView();
}

// An option that reaches the records at once: the records made again with it, and redrawn unless
// the sheets do not show it.
export function reshow(change, redraw = true) {
  if (!studio.puzzles) return;
  studio.shownOptions = { ...studio.shownOptions, ...change };
  studio.puzzles = present(studio.built, studio.shownOptions);
  if (!redraw) return;
  forget();
  draw();
}
