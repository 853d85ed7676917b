// The word bank: a dialog of ready themes whose words go into the word box, replacing or adding
// to what is there, all of a theme or some drawn at random, with pictures as clues where the
// theme has them and the clues option following the theme; the title is filled when it is empty.
// Its change can be taken back with the browser's own undo in the word box, or with the "ביטול"
// button that it leaves under the box.
//
// It declares functions and the dialog's state and runs nothing at load; the controller wires
// openBank to the button. What it writes reaches the form as typing does, through the fields'
// input and change events, so the counters, the preview and the draft follow as they do for a user.
// A draw of some words fits the form's level (BANK_LEVELS): the words that suit it come first, and
// the dialog says the board size that its words will make before they go in.
import { $, shield, checkedLevel } from "./view.js";
import { clean, shuffle, parseWords, startSize } from "../engine/index.js";

// What the random draw takes when the count is not a number.
const BANK_COUNT = 15;

// Per level, the draw's count by default and the words that suit it: on easy short single words
// (10 of up to 6 letters stay within a board of 12), on medium words and pairs of words of up to
// 10 letters, on hard everything, phrases too.
const BANK_LEVELS = {
  easy: { count: 10, parts: 1, letters: 6, says: "ברמה קלה נבחרות מילים קצרות בודדות, בלי צירופים." },
  medium: { count: 15, parts: 2, letters: 10, says: "ברמה בינונית נבחרות מילים וצירופים של שתי מילים, עד 10 אותיות." },
  hard: { count: 20, parts: Infinity, letters: Infinity, says: "ברמה קשה נבחרות כל מיני מילים, גם צירופים ארוכים." },
};

let bankList = null; // the themes, read from the page at the first opening
let bankFrom = null; // the element that had the focus before the dialog opened
let bankBefore = null; // the form as it was before the last use: { words, title, clues }
let bankWriting = false; // true while the dialog itself writes into the word box
// The theme's words in a random order, drawn once a theme is chosen, so that the size said in
// the dialog is the size of the words that go in: { bank, order (indices) }.
let bankOrder = null;

// [{ name, words, pictures? }]; the build puts web/word-banks.json into the page.
function banks() {
  if (bankList === null) bankList = JSON.parse($("wordBanks").textContent);
  return bankList;
}

function bankChoice() {
  const radio = document.querySelector('input[name="bankTheme"]:checked');
  return radio ? banks()[Number(radio.value)] : null;
}

// "חנוכה", with its number of words and whether it has pictures.
function themeRadio(bank, i) {
  const label = document.createElement("label");
  label.className = "bank__theme";
  const radio = document.createElement("input");
  radio.type = "radio";
  radio.name = "bankTheme";
  radio.value = String(i);
  const name = document.createElement("span");
  name.className = "bank__name";
  name.textContent = bank.name;
  const about = document.createElement("small");
  about.textContent = bank.words.length + " מילים" + (bank.pictures ? " · עם תמונות" : "");
  label.append(radio, name, about);
  return label;
}

function fillThemes() {
  const box = $("bankThemes");
  if (box.childElementCount > 0) return;
  box.append(...banks().map(themeRadio));
}

// Whether a theme's word suits the level's draw.
function bankSuits(word, level) {
  const fit = BANK_LEVELS[level] || BANK_LEVELS.medium;
  return word.trim().split(/\s+/).length <= fit.parts && clean(word, true).length <= fit.letters;
}

// The options follow the theme: pictures only where it has them, a draw of at most its words.
export function showBankChoice(random) {
  const bank = bankChoice();
  if (bank !== null && (bankOrder === null || bankOrder.bank !== bank)) {
    bankOrder = { bank, order: shuffle(random, bank.words.map((_, i) => i)) };
  }
  const pictures = bank !== null && Array.isArray(bank.pictures);
  $("bankPictures").disabled = !pictures;
  if (!pictures) $("bankPictures").checked = false;
  $("bankPicturesText").textContent = bank !== null && !pictures
    ? "רמזים בתמונות (לנושא הזה אין תמונות)"
    : "רמזים בתמונות: בדף יופיעו ציורים במקום המילים";
  $("bankCount").disabled = !$("bankSome").checked;
  $("bankOf").textContent = bank === null ? "" : "מתוך " + bank.words.length;
  $("bankUse").disabled = bank === null;
  showBankFit(random, bank);
}

// The automatic size that a word box of `text` starts a build at, on the form's level and shape;
// 0 when it holds fewer than two words.
function bankSize(text, level) {
  const words = parseWords(text, true).list.slice().sort((a, b) => b.letters.length - a.letters.length);
  if (words.length < 2) return 0;
  let total = 0;
  for (const w of words) total += w.letters.length;
  return startSize(words, total, level, $("shape").value);
}

// The line of the dialog on the level: which words a draw takes, and the board they will make.
function showBankFit(random, bank) {
  const level = checkedLevel();
  const said = $("bankSome").checked ? BANK_LEVELS[level].says : "";
  if (bank === null) {
    $("bankFit").textContent = said;
    return;
  }
  const adding = document.querySelector('input[name="bankMode"]:checked').value === "add" && $("words").value.trim() !== "";
  const picks = bankPicks(random, bank, adding);
  const text = (adding ? $("words").value + "\n" : "") + picks.map((i) => bank.words[i]).join("\n");
  const count = parseWords(text, true).list.length;
  const fixed = Number($("size").value) || 0;
  const n = fixed > 0 ? fixed : bankSize(text, level);
  const size = n === 0 ? "" : fixed > 0
    ? "הלוח יהיה בגודל שנבחר בטופס, " + n + " × " + n + "."
    : "עם " + count + " מילים הלוח יהיה בגודל " + n + " × " + n + ".";
  $("bankFit").textContent = [said, size].filter((t) => t !== "").join(" ");
}

export function openBank(random) {
  fillThemes();
  $("bankCount").value = String(BANK_LEVELS[checkedLevel()].count);
  showBankChoice(random);
  bankFrom = document.activeElement;
  $("bank").hidden = false;
  shield();
  const radio = document.querySelector('input[name="bankTheme"]:checked') ||
    document.querySelector('input[name="bankTheme"]');
  radio.focus();
}

export function closeBank() {
  if ($("bank").hidden) return;
  $("bank").hidden = true;
  shield();
  if (bankFrom && bankFrom.isConnected && bankFrom !== document.body) bankFrom.focus();
}

// Writes into the word box as an edit of the user's, so that the browser's undo takes it back:
// the whole text replaced (whole) or text added at its end.
function writeWords(text, whole) {
  const box = $("words");
  const expected = whole ? text : box.value + text;
  box.focus();
  if (whole) box.select();
  else box.setSelectionRange(box.value.length, box.value.length);
  bankWriting = true;
  try {
    const done = text === "" ? document.execCommand("delete") : document.execCommand("insertText", false, text);
    if (!done || box.value !== expected) {
      box.value = expected;
      box.dispatchEvent(new Event("input", { bubbles: true }));
    }
  } finally {
    bankWriting = false;
  }
}

// Sets a field as the user would, so that its listeners run.
function setField(id, value) {
  const field = $(id);
  if (field.type === "checkbox") {
    if (field.checked === value) return;
    field.checked = value;
    field.dispatchEvent(new Event("change", { bubbles: true }));
  } else {
    if (field.value === value) return;
    field.value = value;
    field.dispatchEvent(new Event("input", { bubbles: true }));
  }
}

// The theme's words that go in, in the theme's order: those not in the box already when adding,
// and of them the number asked for, drawn at random (bankOrder), those that suit the level first.
function bankPicks(random, bank, adding) {
  const have = new Set();
  if (adding) {
    for (const line of $("words").value.split(/[\n,\u060C;=]+/)) have.add(clean(line, false));
  }
  let picks = bank.words.map((_, i) => i).filter((i) => !have.has(clean(bank.words[i], false)));
  if ($("bankSome").checked) {
    const count = Math.min(40, Math.max(2, Math.floor(Number($("bankCount").value)) || BANK_COUNT));
    const level = checkedLevel();
    const order = bankOrder !== null && bankOrder.bank === bank ? bankOrder.order : shuffle(random, bank.words.map((_, i) => i));
    const open = new Set(picks);
    const drawn = order.filter((i) => open.has(i));
    picks = [...drawn.filter((i) => bankSuits(bank.words[i], level)), ...drawn.filter((i) => !bankSuits(bank.words[i], level))]
      .slice(0, count).sort((a, b) => a - b);
  }
  return picks;
}

export function useBank(random) {
  const bank = bankChoice();
  if (bank === null) return;
  const pictures = $("bankPictures").checked && Array.isArray(bank.pictures);
  const text = $("words").value;
  const adding = document.querySelector('input[name="bankMode"]:checked').value === "add" && text.trim() !== "";
  const picks = bankPicks(random, bank, adding);
  // The next use draws afresh.
  bankOrder = null;
  closeBank();
  if (picks.length === 0) {
    showBankNote("כל המילים של \"" + bank.name + "\" כבר בתיבה.", false);
    return;
  }
  const lines = picks.map((i) => (pictures ? bank.words[i] + " = " + bank.pictures[i] : bank.words[i])).join("\n");
  bankBefore = { words: text, title: $("title").value, clues: $("clues").checked };
  // The clues option follows the theme: on with its pictures, off for its plain words, unless the
  // words are added to a list whose own clues stay.
  if (pictures || !adding) setField("clues", pictures);
  writeWords(adding ? (text.endsWith("\n") ? "" : "\n") + lines : lines, !adding);
  if ($("title").value.trim() === "") setField("title", bank.name);
  const said = picks.length === 1
    ? (adding ? "נוספה" : "נכנסה") + " מילה אחת"
    : (adding ? "נוספו " : "נכנסו ") + picks.length + " מילים";
  showBankNote(said + " מהנושא \"" + bank.name + "\".", true);
}

// The line under the word box that says what the bank did; with undo, its "ביטול" button.
function showBankNote(text, undo) {
  const note = $("bankNote");
  note.replaceChildren();
  if (text === "") return;
  const said = document.createElement("span");
  said.textContent = text;
  note.append(said);
  if (!undo) return;
  const button = document.createElement("button");
  button.type = "button";
  button.className = "chip";
  button.textContent = "ביטול";
  button.addEventListener("click", bankUndo);
  note.append(button);
}

// Puts back the word box, the title and the clues option as they were before the bank's change.
function bankUndo() {
  const before = bankBefore;
  if (before === null) return;
  bankBefore = null;
  writeWords(before.words, true);
  setField("title", before.title);
  setField("clues", before.clues);
  showBankNote("המילים חזרו למה שהיה.", false);
  $("words").focus();
}

// Any other edit of the word box makes the note stale: its undo would also undo that edit.
export function bankEdited() {
  if (bankWriting) return;
  bankBefore = null;
  showBankNote("", false);
}
