// What the page's buttons do: printing and saving, the preview's tabs, zoom and version switcher,
// the classroom mode, and the dialogs with their Escape.
import { $, hideToast } from "./view.js";
import { openBank, closeBank, useBank, showBankChoice } from "./bank.js";
import { openClassroom, closeClassroom } from "./classroom.js";
import { answerAsk } from "./stale.js";
import { closeAbout, isAccepted, wireAbout } from "./about.js";
import { studio } from "./state.js";
import { setZoom, setView, step } from "./preview.js";
import { printPuzzle, openPath, saveAs } from "./files.js";

// The folded options unfolded and brought into sight.
function showForm() {
  $("more").open = true;
  $("more").scrollIntoView({ block: "nearest" });
  $("more").querySelector("summary").focus();
}

// Printing, the saves, the folder, and the question before them when the preview is stale.
function wireFiles() {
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
  $("folder").addEventListener("click", () => openPath(""));
}

// The preview's tabs, zoom and version switcher, and the classroom mode it opens.
function wirePreview() {
  $("inUseShow").addEventListener("click", showForm);
  $("zoom").addEventListener("click", () => setZoom(!studio.zoomed));
  $("solve").addEventListener("click", () => {
    if (studio.puzzles) openClassroom(studio.puzzles, studio.shown);
  });
  // Leaving the whole screen (the browser's own Escape) leaves the classroom mode too.
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement) closeClassroom();
  });

  $("tPuzzle").addEventListener("click", () => setView("puzzle"));
  $("tAnswers").addEventListener("click", () => setView("answers"));
  $("tabs").addEventListener("keydown", (e) => {
    if (e.key !== "ArrowLeft" && e.key !== "ArrowRight") return;
    if (e.target.getAttribute("role") !== "tab") return;
    const next = studio.view === "puzzle" ? "answers" : "puzzle";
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
}

// The word bank, the notice, the about dialog, and Escape, which closes the one on top.
function wireDialogs() {
  $("bankBtn").addEventListener("click", () => openBank(studio.random));
  $("bankX").addEventListener("click", closeBank);
  $("bankCancel").addEventListener("click", closeBank);
  $("bankUse").addEventListener("click", () => useBank(studio.random));
  $("bank").addEventListener("click", (e) => {
    if (e.target === $("bank")) closeBank();
  });
  $("bank").addEventListener("change", () => showBankChoice(studio.random));
  $("bankCount").addEventListener("input", () => showBankChoice(studio.random));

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

export function wireActions() {
  wireFiles();
  wirePreview();
  wireDialogs();
}
