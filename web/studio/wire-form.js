// What the form's fields do as they change: every change is kept in the draft; an option that
// the sheets show reaches the records at once; the hints follow what they speak of.
import { HINTS, LARGE_MAX, LARGE_NOTE } from "../engine/index.js";
import {
  $, checkedLevel, clampVersions, showVersionMode, perPageChoice, updateCount, showCluesHint, showMessageFit,
  showWarn, sameVersions, showOptionsInUse,
} from "./view.js";
import { saveDraft } from "./draft.js";
import { bankEdited } from "./bank.js";
import { showTitleCount, pasteTitle } from "./title.js";
import { fitsPerPage, perPageNote, showPerPageHint } from "./per-page.js";
import { showStale } from "./stale.js";
import { studio } from "./state.js";
import { makeClicked, reshow } from "./controller.js";
import { draw, forget, showSwitch } from "./preview.js";

export function showLevelHint() {
  $("levelHint").textContent = HINTS[checkedLevel()] || "";
}

function live(id, event, change) {
  $(id).addEventListener(event, () => {
    if (change) change();
    saveDraft();
  });
}

// The options that the built records take at once, where they can.
function wireShownOptions() {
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
    if (!studio.puzzles) return;
    reshow({ hideLevel: $("hideLevel").checked }, false);
    forget();
    showSwitch();
    draw();
  });
  // Boards that large print fits take the switch at once; larger ones at the next build.
  live("large", "change", () => {
    if ($("large").checked && perPageChoice() !== 1) return showWarn([LARGE_NOTE.perPage]);
    if (!studio.puzzles) return;
    if (studio.puzzles[0].grid.length > LARGE_MAX) {
      if ($("large").checked) showWarn([LARGE_NOTE.rebuild]);
      return;
    }
    reshow({ large: $("large").checked });
  });
  // A built puzzle takes a new choice at once where its board fits it; else the note says why not.
  live("perPage", "change", () => {
    showPerPageHint(sameVersions());
    const k = perPageChoice();
    if (k !== 1 && $("large").checked) return showWarn([LARGE_NOTE.perPage]);
    if (!studio.puzzles) return;
    const n = studio.puzzles[0].grid.length;
    if (!fitsPerPage(k, n)) return showWarn([perPageNote(k, n, false)]);
    showWarn([]);
    reshow({ perPage: k });
  });
}

// The fields that only the next build reads.
function wireBuildFields() {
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
  live("clues", "change", () => {
    // Turned on by the word bank's pictures too: the option shows where it can be turned off.
    if ($("clues").checked) $("more").open = true;
    showCluesHint();
    updateCount();
    showMessageFit();
  });
  live("message", "input", showMessageFit);
  live("versions", "input", () => showPerPageHint(sameVersions()));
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
}

export function wireForm() {
  wireShownOptions();
  wireBuildFields();
  $("make").addEventListener("click", makeClicked);
  // After each field's own listener: whether the preview still shows the form, and the options in use.
  for (const type of ["input", "change"]) {
    $("app").querySelector(".form").addEventListener(type, () => {
      showStale(studio.shownOptions);
      showOptionsInUse();
    });
  }
}
