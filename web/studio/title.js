// The title's limit of 60 characters, said before it is reached: a counter beside the field once
// 50 are typed, and a pasted title too long for the field cut after its last whole word, with a
// note, where the browser would cut it in the middle of a word without a word.
//
// It declares functions and const tables and runs nothing at load; the controller wires it to the
// field.
import { $ } from "./view.js";

// The field's own limit (its maxlength, in UTF-16 units as the browser counts them) and where the
// counter starts.
const TITLE_MAX = 60;
const TITLE_COUNT_FROM = 50;

const TITLE_NOTE = {
  count: (n) => n + " מתוך " + TITLE_MAX + " תווים",
  word: "הכותרת יכולה להכיל עד " + TITLE_MAX + " תווים, ולכן היא קוצרה אחרי המילה השלמה האחרונה.",
  hard: "הכותרת יכולה להכיל עד " + TITLE_MAX + " תווים, ולכן היא קוצרה.",
};

// What to put in place of the selection when `pasted` goes between `before` and `after`, in a
// field of at most `max` units: { text, cut } with cut null (all of it fits), "word" (cut after
// the last whole word that fits) or "hard" (its first word alone is too long: cut at the limit,
// never inside a surrogate pair). Line breaks become spaces, as a one-line field makes them.
export function cutPaste(before, pasted, after, max) {
  const text = String(pasted).replace(/\r?\n|\r/g, " ");
  const room = Math.max(0, max - before.length - after.length);
  if (text.length <= room) return { text, cut: null };
  // A word ends where a space follows it.
  let end = room;
  while (end > 0 && !/\s/.test(text[end])) end--;
  const kept = text.slice(0, end).trimEnd();
  if (kept !== "") return { text: kept, cut: "word" };
  let hard = text.slice(0, room);
  if (/[\uD800-\uDBFF]$/.test(hard)) hard = hard.slice(0, -1);
  return { text: hard, cut: "hard" };
}

// The counter beside the field: hidden below TITLE_COUNT_FROM; `note` (a TITLE_NOTE sentence)
// after a cut paste, until the title changes again.
export function showTitleCount(note) {
  const n = $("title").value.length;
  const box = $("titleCount");
  const text = [n >= TITLE_COUNT_FROM ? TITLE_NOTE.count(n) : "", note || ""].filter((t) => t !== "").join(" · ");
  box.textContent = text;
  box.hidden = text === "";
  box.classList.toggle("title-count--full", n >= TITLE_MAX || Boolean(note));
}

// The field's paste: a text that fits is left to the browser; a longer one goes in cut (see
// cutPaste) as if typed, so that the field's own listeners run, and the note says so.
export function pasteTitle(event) {
  const field = $("title");
  const pasted = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
  const before = field.value.slice(0, field.selectionStart);
  const after = field.value.slice(field.selectionEnd);
  const { text, cut } = cutPaste(before, pasted, after, TITLE_MAX);
  if (cut === null) return;
  event.preventDefault();
  field.setRangeText(text, field.selectionStart, field.selectionEnd, "end");
  field.dispatchEvent(new Event("input", { bubbles: true }));
  showTitleCount(TITLE_NOTE[cut]);
}
