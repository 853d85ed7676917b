// The about dialog, which at the first start is also the terms of use: the studio is used only
// once the teacher has agreed to them, and the program keeps the agreement.
import { $, shield } from "./view.js";
import { call } from "./link.js";

// Whether the teacher has agreed to the terms: as the program said at the start, or since.
let accepted = false;
let aboutFrom = null;

export function openAbout(first) {
  $("agreeRow").hidden = !first;
  $("start").hidden = !first;
  $("aboutX").hidden = first;
  aboutFrom = document.activeElement;
  $("about").hidden = false;
  shield();
  (first ? $("agree") : $("aboutX")).focus();
}

export function closeAbout() {
  if (!accepted || $("about").hidden) return;
  $("about").hidden = true;
  shield();
  if (aboutFrom && aboutFrom.isConnected && aboutFrom !== document.body) aboutFrom.focus();
}

async function accept() {
  try {
    await call("/api/accept");
  } catch {
    return;
  }
  accepted = true;
  aboutFrom = $("title");
  closeAbout();
}

export function isAccepted() {
  return accepted;
}

// The program's word at the start; without the agreement the dialog opens for it.
export function startAbout(agreed) {
  accepted = agreed;
  if (!accepted) openAbout(true);
}

export function wireAbout() {
  $("aboutBtn").addEventListener("click", () => openAbout(false));
  $("aboutX").addEventListener("click", closeAbout);
  $("about").addEventListener("click", (e) => {
    if (e.target === $("about")) closeAbout();
  });
  $("agree").addEventListener("change", () => {
    $("start").disabled = !$("agree").checked;
  });
  $("start").addEventListener("click", accept);
}
