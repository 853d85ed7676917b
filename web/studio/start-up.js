// The page's start, once its parts are wired up: the form's choices filled in, the form restored
// from the draft (the browser's copy, else the program's), its hints shown, and the pings and the
// warm-up begun.
import { CREDIT } from "./page.js";
import { SHAPES, SHAPE_DEFAULT } from "../engine/index.js";
import { warmUp } from "./warm-up.js";
import { $, updateCount, showCluesHint, showMessageFit, sameVersions, showOptionsInUse } from "./view.js";
import { call, startPings } from "./link.js";
import { sendDraft, resendDraft, keptForm, restore } from "./draft.js";
import { showTitleCount } from "./title.js";
import { showPerPageHint } from "./per-page.js";
import { startAbout } from "./about.js";
import { showLevelHint } from "./wire-form.js";

function fillChoices() {
  // The signature links to the maker's address, which ends the credit line.
  const maker = CREDIT.slice(CREDIT.lastIndexOf(" ") + 1);
  if (/^https?:\/\//.test(maker)) $("sigLink").href = maker;

  for (let n = 8; n <= 22; n++) {
    $("size").add(new Option(n + " × " + n, String(n)));
  }
  for (const [name, label] of SHAPES) $("shape").add(new Option(label, name, name === SHAPE_DEFAULT, name === SHAPE_DEFAULT));
}

export function startUp() {
  fillChoices();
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
