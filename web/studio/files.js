// Printing and saving what the preview shows, through the program, and opening a saved file or
// the puzzles' folder.
import { $, isolate, clearSheetOfToast, toast, focusToast, shield } from "./view.js";
import { call, UNREAD, showCallError } from "./link.js";
import { leftOut, isStale, formSign, askStale } from "./stale.js";
import { studio } from "./state.js";
import { makeClicked } from "./controller.js";

const BUSY_TEXT = { pdf: "יוצרים PDF...", docx: "יוצרים קובץ Word...", html: "יוצרים קובץ לפתרון..." };

function busy(on, text) {
  $("busyText").textContent = text || "רגע...";
  $("busy").hidden = !on;
  shield();
}

// What printing and saving send: the single record, or the set's list of records.
function sent() {
  const { puzzles } = studio;
  return puzzles.length > 1 ? puzzles : puzzles[0];
}

// Printing and saving send what the preview shows. When the form has changed since the build, the
// teacher says whether to build first (as the build button does) or to send what is shown; that
// answer holds until the form changes again. True when the sending goes on.
async function upToDate(kind) {
  if (!isStale(studio.shownOptions) || leftOut === formSign()) return true;
  const answer = await askStale(kind);
  if (answer !== "build") return answer === "shown";
  makeClicked();
  return !isStale(studio.shownOptions);
}

export async function printPuzzle() {
  if (!studio.puzzles || !(await upToDate("print"))) return;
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
export function openPath(path) {
  call("/api/open", path ? { path } : {}).catch(showCallError);
}

// The overlay takes the focus away from the page; it comes back to the saved file's button, or
// to where it was when the save failed.
export async function saveAs(kind) {
  if (!studio.puzzles || !(await upToDate("save"))) return;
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
