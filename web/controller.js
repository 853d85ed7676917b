// The studio page's controller: builds and holds the puzzle, draws and scales the preview, prints
// and saves it through the program, keeps the form draft, runs the terms dialog, and wires it all
// up at load.
// Takes: CREDIT, EMBLEM, drawSheet, HINTS, makePuzzle, warmUp, $, hideToast, toast, checkedLevel,
// Takes: readWords, buildOptions, updateCount, showWarn, showBuilt, call, showCallError, startPings
// Gives: puzzle, view, accepted, draftTimer, BUSY_TEXT, shield, busy, build, draw, fit, setView,
// Gives: printPuzzle, openPath, saveAs, draft, KEPT, keptText, keep, unkeep, keptForm, sendDraft,
// Gives: resendDraft, saveDraft, str, restore, showLevelHint, aboutFrom, openAbout, closeAbout,
// Gives: accept, live, editPuzzle, maker

let puzzle = null;
let view = "puzzle";
let accepted = false;
let draftTimer = 0;

const BUSY_TEXT = { pdf: "יוצרים PDF...", docx: "יוצרים קובץ Word..." };

// ---- busy overlay ----------------------------------------------------

// The dialog and the busy overlay take the page out of reach of the keyboard
// too, not only of the mouse.
function shield() {
  const blocked = !$("about").hidden || !$("busy").hidden;
  for (const id of ["app", "sig", "toast"]) $(id).inert = blocked;
}

function busy(on, text) {
  $("busyText").textContent = text || "רגע...";
  $("busy").hidden = !on;
  shield();
}

// ---- puzzle and preview ----------------------------------------------

// The build button: a new puzzle from the form; when none can be made, only the notes change.
function build() {
  const result = makePuzzle(readWords(), buildOptions());
  showWarn(result.notes);
  if (result.puzzle === null) return;
  puzzle = result.puzzle;
  showBuilt();
  draw();
}

function draw() {
  if (!puzzle) return;
  $("empty").hidden = true;
  $("tabs").hidden = false;
  const old = $("stage").querySelector(".paper");
  if (old) old.remove();
  const paper = document.createElement("div");
  paper.className = "paper";
  paper.append(drawSheet(puzzle, view === "answers", EMBLEM, CREDIT));
  $("stage").append(paper);
  fit();
}

function fit() {
  const paper = $("stage").querySelector(".paper");
  if (!paper) return;
  const sheet = paper.firstElementChild;
  const w = sheet.offsetWidth;
  const h = sheet.offsetHeight;
  const stage = $("stage");
  let sc = Math.min((stage.clientWidth - 36) / w, (stage.clientHeight - 36) / h);
  sc = Math.min(1.2, Math.max(0.3, sc));
  paper.style.width = w * sc + "px";
  paper.style.height = h * sc + "px";
  sheet.style.transform = "scale(" + sc + ")";
}

function setView(v) {
  view = v;
  for (const [id, name] of [["tPuzzle", "puzzle"], ["tAnswers", "answers"]]) {
    const on = v === name;
    $(id).setAttribute("aria-selected", on ? "true" : "false");
    $(id).tabIndex = on ? 0 : -1;
  }
  draw();
}

// ---- printing and saving ---------------------------------------------

async function printPuzzle() {
  if (!puzzle) return;
  try {
    const reply = await call("/api/print", puzzle);
    // Only our own print page may be opened from here.
    const url = new URL(reply.url, location.href);
    if (url.origin !== location.origin) throw new Error("שגיאה");
    if (!window.open(url.href, "print", "width=900,height=1000")) {
      toast("החלון של ההדפסה לא נפתח.", true);
    }
  } catch (err) {
    showCallError(err);
  }
}

// Its outcome is not shown, unless the program is not there to open anything.
function openPath(path) {
  call("/api/open", path ? { path } : {}).catch((err) => {
    if (err.link) showCallError(err);
  });
}

async function saveAs(kind) {
  if (!puzzle) return;
  busy(true, BUSY_TEXT[kind]);
  try {
    const reply = await call("/api/" + kind, puzzle);
    busy(false);
    toast("נשמר: " + reply.name, false, [
      { text: "פתיחת הקובץ", gold: true, action: () => openPath(reply.path) },
      { text: "פתיחת התיקייה", gold: false, action: () => openPath("") },
    ]);
  } catch (err) {
    busy(false);
    showCallError(err);
  }
}

// ---- form draft ------------------------------------------------------

function draft() {
  return {
    title: $("title").value,
    words: $("words").value,
    level: checkedLevel(),
    size: $("size").value,
    showList: $("showList").checked,
    solution: $("solution").checked,
    finals: $("finals").checked,
  };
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

function keptForm() {
  try {
    const form = JSON.parse(keptText());
    return form !== null && typeof form === "object" ? form : null;
  } catch {
    return null;
  }
}

function sendDraft() {
  const form = draft();
  call("/api/draft", form).then(() => unkeep(JSON.stringify(form)), () => {});
}

// Called when the program answers again after a gap: this page's form goes to it, if the
// program has not confirmed it yet.
function resendDraft() {
  if (keptText() === JSON.stringify(draft())) sendDraft();
}

function saveDraft() {
  keep(JSON.stringify(draft()));
  clearTimeout(draftTimer);
  draftTimer = setTimeout(sendDraft, 800);
}

function str(v) {
  return typeof v === "string" ? v : "";
}

function restore(d) {
  $("title").value = str(d.title).slice(0, 60);
  $("words").value = str(d.words);
  const level = str(d.level) || "medium";
  const radio = document.querySelector('input[name="level"][value="' + CSS.escape(level) + '"]');
  if (radio) radio.checked = true;
  // A size the list does not offer would leave it with no choice at all.
  const size = String(d.size ?? "") || "0";
  $("size").value = [...$("size").options].some((o) => o.value === size) ? size : "0";
  for (const id of ["showList", "solution", "finals"]) $(id).checked = d[id] !== false;
}

function showLevelHint() {
  $("levelHint").textContent = HINTS[checkedLevel()] || "";
}

// ---- about dialog and consent ----------------------------------------

let aboutFrom = null;

function openAbout(first) {
  $("agreeRow").hidden = !first;
  $("start").hidden = !first;
  $("aboutX").hidden = first;
  aboutFrom = document.activeElement;
  $("about").hidden = false;
  shield();
  (first ? $("agree") : $("aboutX")).focus();
}

function closeAbout() {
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

// ---- wiring ----------------------------------------------------------

function live(id, event, change) {
  $(id).addEventListener(event, () => {
    if (change) change();
    saveDraft();
  });
}

function editPuzzle(change) {
  if (!puzzle) return;
  change(puzzle);
  draw();
}

live("title", "input", () => editPuzzle((p) => { p.title = $("title").value.trim(); }));
live("showList", "change", () => editPuzzle((p) => { p.showList = $("showList").checked; }));
// Neither sheet shows the solution option, so there is nothing to redraw.
live("solution", "change", () => { if (puzzle) puzzle.solution = $("solution").checked; });
live("words", "input", updateCount);
live("finals", "change");
live("size", "change");
for (const radio of document.querySelectorAll('input[name="level"]')) {
  radio.addEventListener("change", () => {
    showLevelHint();
    saveDraft();
  });
}

$("make").addEventListener("click", () => {
  build();
  // The notes sit low in the panel; bring them above the dock so they are seen. In a
  // window too narrow for two columns the preview lies below the panel: go to it.
  if (!$("warn").hidden) $("warn").scrollIntoView({ block: "nearest" });
  else if (puzzle && $("view").getBoundingClientRect().top > innerHeight / 2) $("view").scrollIntoView();
});
$("print").addEventListener("click", printPuzzle);
$("pdf").addEventListener("click", () => saveAs("pdf"));
$("docx").addEventListener("click", () => saveAs("docx"));
$("folder").addEventListener("click", () => openPath(""));

$("tPuzzle").addEventListener("click", () => setView("puzzle"));
$("tAnswers").addEventListener("click", () => setView("answers"));
$("tabs").addEventListener("keydown", (e) => {
  if (e.key !== "ArrowLeft" && e.key !== "ArrowRight") return;
  const next = view === "puzzle" ? "answers" : "puzzle";
  setView(next);
  $(next === "puzzle" ? "tPuzzle" : "tAnswers").focus();
});

$("toastX").addEventListener("click", hideToast);
$("aboutBtn").addEventListener("click", () => openAbout(false));
$("aboutX").addEventListener("click", closeAbout);
$("about").addEventListener("click", (e) => {
  if (e.target === $("about")) closeAbout();
});
$("agree").addEventListener("change", () => {
  $("start").disabled = !$("agree").checked;
});
$("start").addEventListener("click", accept);
document.addEventListener("keydown", (e) => {
  if (e.key !== "Escape" || !accepted) return;
  closeAbout();
  hideToast();
});
window.addEventListener("resize", fit);

// The signature links to the maker's address, which ends the credit line.
const maker = CREDIT.slice(CREDIT.lastIndexOf(" ") + 1);
if (/^https?:\/\//.test(maker)) $("sigLink").href = maker;

// ---- start-up --------------------------------------------------------

for (let n = 8; n <= 20; n++) {
  $("size").add(new Option(n + " × " + n, String(n)));
}

call("/api/state").then((state) => {
  accepted = state.accepted === true;
  const kept = keptForm();
  if (kept) restore(kept);
  else if (state.draft !== undefined && state.draft !== null) restore(state.draft);
  showLevelHint();
  updateCount();
  // The program gets what the browser kept, which also drops the kept copy.
  if (kept) sendDraft();
  if (!accepted) openAbout(true);
}, () => {});

// Back after a gap: what was typed meanwhile goes to the program now.
startPings(resendDraft);

// The first build's one-time costs (collation, the sheet's fonts) are paid while the user types,
// once the page has loaded.
addEventListener("load", () => requestIdleCallback(warmUp));
