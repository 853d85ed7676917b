// Whether the preview still shows what the form asks for. The title and the word-list and solution
// options reach the built versions at once; everything else that the build reads reaches them only
// at the next build. While the form is ahead of the versions, the preview and the dock say so, and
// printing or saving asks once whether to build first or to send what is shown.
//
// It declares functions and its state and runs nothing at load; the controller calls showStale on
// every change of the form and askStale before it prints or saves.
import { $, shield, buildOptions } from "./view.js";
import { messageText } from "../engine/index.js";

export let leftOut = null; // formSign() when the teacher last chose to send what is shown
let asking = null; // { resolve, from } while the question is open

// The question's words, for printing and for saving.
const ASK = {
  print: ["מה להדפיס?", "לבנות מחדש ולהדפיס", "להדפיס את מה שבתצוגה"],
  save: ["מה לשמור?", "לבנות מחדש ולשמור", "לשמור את מה שבתצוגה"],
};

// What a build reads from the form, as text to compare: all of buildOptions() but what reaches the
// records at once (the title, the word list and the solution options, the points, the hidden
// level). Large print and the sheets to a page reach them at once only where their boards allow
// it, so they count here, as the records show them.
function buildKey(options) {
  return JSON.stringify([options.read.list, options.level, options.finals, options.size, options.versions,
    options.versionMode, messageText(options), options.clues, options.shape, options.large, options.perPage]);
}

// The whole form as a build would take it.
export function formSign() {
  return buildKey(buildOptions());
}

// Whether the form is ahead of the records on screen, which show the options `shown` (null: none).
export function isStale(shown) {
  return shown !== null && buildKey(buildOptions()) !== buildKey(shown);
}

export function showStale(shown) {
  const stale = isStale(shown);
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
