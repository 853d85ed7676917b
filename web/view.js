// What the page shows and reads that holds none of the controller's state: elements by id, the
// message bar, and the form's side of a build (the words, the options, the counter, the notes).
//
// It declares functions and the message bar's timer and runs nothing at load.
// Takes: parseWords, countLabel
// Gives: $, toastTimer, hideToast, toast, checkedLevel, readWords, buildOptions, updateCount,
// Gives: showWarn, showBuilt

const $ = (id) => document.getElementById(id);

// ---- message bar -------------------------------------------------------

let toastTimer = 0;

function hideToast() {
  clearTimeout(toastTimer);
  $("toast").hidden = true;
}

// buttons: a list of { text, gold, action }; any list, even empty, keeps the bar 15 s.
// stay: no time limit; the message stays until it is closed or replaced.
function toast(text, bad, buttons, stay) {
  $("toastText").textContent = text;
  const row = $("toastBtns");
  row.replaceChildren();
  for (const b of buttons || []) {
    const el = document.createElement("button");
    el.type = "button";
    el.className = b.gold ? "btn btn--gold" : "btn";
    el.textContent = b.text;
    el.addEventListener("click", b.action);
    row.append(el);
  }
  $("toast").classList.toggle("bad", bad === true);
  delete $("toast").dataset.link;
  $("toast").hidden = false;
  clearTimeout(toastTimer);
  if (!stay) toastTimer = setTimeout(hideToast, buttons ? 15000 : 6000);
}

// ---- the form's side of a build ----------------------------------------

function checkedLevel() {
  const radio = document.querySelector('input[name="level"]:checked');
  return radio ? radio.value : "medium";
}

// Read afresh on every call; nothing is cached.
function readWords() {
  return parseWords($("words").value, $("finals").checked);
}

// The options of a build, as makePuzzle takes them.
function buildOptions() {
  return {
    level: checkedLevel(),
    finals: $("finals").checked,
    size: Number($("size").value) || 0,
    title: $("title").value,
    showList: $("showList").checked,
    solution: $("solution").checked,
  };
}

function updateCount() {
  $("count").textContent = countLabel(readWords().list.length);
}

// The notes as plain text; with none the box is hidden (the page's CSS lets [hidden] hide it).
function showWarn(notes) {
  if (notes.length > 0) $("warn").textContent = notes.join(" ");
  $("warn").hidden = notes.length === 0;
}

// Once there is a puzzle: the button builds another, and the puzzle can be printed and saved.
function showBuilt() {
  $("make").textContent = "🔀 ערבוב מחדש";
  for (const id of ["print", "pdf", "docx"]) $(id).disabled = false;
}
