// Whether the preview still shows what the form asks for. The title and the word-list and solution
// options reach the built versions at once; everything else that the build reads reaches them only
// at the next build. While the form is ahead of the versions, the preview and the dock say so, and
// printing or saving asks once whether to build first or to send what is shown.
//
// It declares functions and its state and runs nothing at load; the controller marks each build,
// calls showStale on every change of the form and askStale before it prints or saves.
import { $, shield, readWords, buildOptions } from "./view.js";
import { messageText } from "../engine/index.js";
import { perPageChoice } from "./per-page.js";

let builtFrom = null; // buildKey() of the form that the versions on screen were built from
export let leftOut = null; // formSign() when the teacher last chose to send what is shown
let asking = null; // { resolve, from } while the question is open

// The question's words, for printing and for saving.
const ASK = {
  print: ["מה להדפיס?", "לבנות מחדש ולהדפיס", "להדפיס את מה שבתצוגה"],
  save: ["מה לשמור?", "לבנות מחדש ולשמור", "לשמור את מה שבתצוגה"],
};

// What a build reads from the form, beyond what reaches the versions at once.
function buildKey() {
  const f = buildOptions();
  return JSON.stringify([readWords().list, f.level, f.finals, f.size, f.versions, f.versionMode,
    messageText(f), f.clues, f.shape]);
}

// The whole form as a build would take it, large print and the sheets to a page included.
export function formSign() {
  return JSON.stringify([buildKey(), $("large").checked, perPageChoice()]);
}

export function markBuilt() {
  builtFrom = buildKey();
}

// Large print and the sheets to a page reach the versions at once where their boards allow it, so
// the versions themselves say whether they did.
export function isStale(puzzles) {
  if (!puzzles) return false;
  const p = puzzles[0];
  return buildKey() !== builtFrom || Boolean(p.large) !== $("large").checked || (p.perPage || 1) !== perPageChoice();
}

export function showStale(puzzles) {
  const stale = isStale(puzzles);
  $("staleMark").hidden = !stale;
  $("staleNote").textContent = stale ? "השינויים עוד לא בתפזורת" : "";
  $("make").classList.toggle("btn--due", stale);
}

// kind: "print" or "save". Resolves to "build", "shown", or null when the teacher goes back.
export function askStale(kind) {
  const [question, build, shown] = ASK[kind];
  $("askText").textContent = "התפזורת שבתצוגה נבנתה לפני השינויים האחרונים בטופס. " + question;
  $("askBuild").textContent = build;
  $("askShown").textContent = shown;
  return new Promise((resolve) => {
    asking = { resolve, from: document.activeElement };
    $("staleAsk").hidden = false;
    shield();
    $("askBuild").focus();
  });
}

export function answerAsk(answer) {
  if (asking === null) return;
  const { resolve, from } = asking;
  asking = null;
  $("staleAsk").hidden = true;
  shield();
  if (answer === "shown") leftOut = formSign();
  if (from && from.isConnected && from !== document.body) from.focus();
  resolve(answer);
}
