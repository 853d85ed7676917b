// The form draft: what the form holds, kept by the browser until the program has it, sent to the
// program 800 ms after the last change, and put back into the form at the next start.
//
// It declares functions and the draft's timer and runs nothing at load; the controller calls
// saveDraft on every change, restore at start-up and resendDraft when the program is back.
import {
  $, checkedLevel, clampVersions, sameVersions, versionMode, showVersionMode,
} from "./view.js";
import { call } from "./link.js";
import { SHAPE_DEFAULT } from "../engine/index.js";

let draftTimer = 0;

// The new options add their keys only when they are not at their defaults, so with them off the
// draft is what it has always been.
function draft() {
  const form = {
    title: $("title").value,
    words: $("words").value,
    level: checkedLevel(),
    size: $("size").value,
    showList: $("showList").checked,
    solution: $("solution").checked,
    finals: $("finals").checked,
  };
  const versions = sameVersions();
  if (versions > 1) form.versions = String(versions);
  if (versionMode() === "levels") form.versionMode = "levels";
  if ($("message").value !== "") form.message = $("message").value;
  if ($("clues").checked) form.clues = true;
  if ($("shape").value !== SHAPE_DEFAULT) form.shape = $("shape").value;
  if ($("large").checked) form.large = true;
  if ($("perPage").value !== "1") form.perPage = $("perPage").value;
  if ($("hideLevel").checked) form.hideLevel = true;
  if ($("keepPoints").checked) form.keepPoints = true;
  if ($("nameLine").checked) form.nameLine = true;
  return form;
}

// Until the program has a change, the browser keeps the form in the page's own storage, so
// nothing typed is lost when the program has ended or the window closes before the draft goes
// out. The copy is dropped once the program confirms that very draft; while it is there it is
// the latest state of the form, newer than the program's draft, and the next start takes it.
// Where the storage is switched off or full, the program's draft is the only record.
const KEPT = "velorin.form";

function keptText() {
  try {
    return localStorage.getItem(KEPT);
  } catch {
    return null;
  }
}

function keep(text) {
  try {
    localStorage.setItem(KEPT, text);
  } catch {
    // the program's draft only
  }
}

function unkeep(text) {
  try {
    if (localStorage.getItem(KEPT) === text) localStorage.removeItem(KEPT);
  } catch {
    // nothing kept
  }
}

export function keptForm() {
  try {
    const form = JSON.parse(keptText());
    return form !== null && typeof form === "object" ? form : null;
  } catch {
    return null;
  }
}

export function sendDraft() {
  const form = draft();
  call("/api/draft", form).then(() => unkeep(JSON.stringify(form)), () => {});
}

// Called when the program answers again after a gap: this page's form goes to it, if the
// program has not confirmed it yet.
export function resendDraft() {
  if (keptText() === JSON.stringify(draft())) sendDraft();
}

export function saveDraft() {
  keep(JSON.stringify(draft()));
  clearTimeout(draftTimer);
  draftTimer = setTimeout(sendDraft, 800);
}

function str(v) {
  return typeof v === "string" ? v : "";
}

// Missing or unusable keys give their defaults.
export function restore(d) {
  $("title").value = str(d.title).slice(0, 60);
  $("words").value = str(d.words);
  const level = str(d.level) || "medium";
  const radio = document.querySelector('input[name="level"][value="' + CSS.escape(level) + '"]');
  if (radio) radio.checked = true;
  // A size the list does not offer would leave it with no choice at all.
  const size = String(d.size ?? "") || "0";
  $("size").value = [...$("size").options].some((o) => o.value === size) ? size : "0";
  for (const id of ["showList", "solution", "finals"]) $(id).checked = d[id] !== false;
  const box = $("versions");
  box.disabled = false;
  box.value = String(/^\d+$/.test(str(d.versions)) ? clampVersions(d.versions) : 1);
  const mode = d.versionMode === "levels" ? "levels" : "same";
  document.querySelector('input[name="versionMode"][value="' + mode + '"]').checked = true;
  showVersionMode();
  $("message").value = str(d.message).slice(0, 120);
  $("clues").checked = d.clues === true;
  const shape = str(d.shape);
  $("shape").value = [...$("shape").options].some((o) => o.value === shape) ? shape : SHAPE_DEFAULT;
  $("large").checked = d.large === true;
  $("perPage").value = ["2", "4"].includes(String(d.perPage)) ? String(d.perPage) : "1";
  $("hideLevel").checked = d.hideLevel === true;
  $("keepPoints").checked = d.keepPoints === true;
  $("nameLine").checked = d.nameLine === true;
  // Options in use are shown.
  $("more").open = sameVersions() > 1 || mode === "levels" || $("message").value !== "" || $("clues").checked ||
    $("shape").value !== SHAPE_DEFAULT || $("perPage").value !== "1" || $("large").checked || $("hideLevel").checked ||
    $("keepPoints").checked;
}
