// The list beside the board: the version's words (or its clues), each with a dot in its ring's
// colour, crossed off as it is found.
import { solveEl } from "./dom.js";
import { colour } from "./drawing.js";

export function words(s) {
  return s.p.words || [];
}

// Word i as the sheet lists it: with its points, where the record keeps them.
export function shownWord(s, i) {
  const { p } = s;
  return Array.isArray(p.pointedWords) && p.pointedWords.length === words(s).length ? p.pointedWords[i] : words(s)[i];
}

export function clueOf(s, i) {
  const { p } = s;
  return Array.isArray(p.clues) && i < p.clues.length && String(p.clues[i]).trim() !== ""
    ? String(p.clues[i]).trim() : null;
}

// The list of the version shown, nothing found yet.
export function fillList(s) {
  const { ui } = s;
  ui.listTitle.textContent = Array.isArray(s.p.clues) ? "הרמזים" : "המילים";
  ui.list.replaceChildren(...words(s).map((_, w) => {
    const item = solveEl("li", "solve__item");
    item.dataset.w = String(w);
    const dot = solveEl("span", "solve__dot");
    dot.setAttribute("aria-hidden", "true");
    dot.style.borderColor = colour(w)[0];
    const clue = clueOf(s, w);
    const text = solveEl("bdi", "solve__word", clue === null ? shownWord(s, w) : clue);
    item.append(dot, text);
    return item;
  }));
}

// Word w crossed off: its dot filled, marked found, and under a clue its answer.
export function crossOff(s, w) {
  const item = s.ui.list.children[w];
  if (!item) return;
  item.classList.add("solve__item--found");
  item.querySelector(".solve__dot").style.background = colour(w)[1];
  if (!item.querySelector(".solve__state")) item.append(solveEl("span", "solve__state", " (נמצאה)"));
  if (clueOf(s, w) !== null && !item.querySelector(".solve__answer")) {
    const answer = solveEl("bdi", "solve__answer", shownWord(s, w));
    item.insertBefore(answer, item.querySelector(".solve__state"));
    item.insertBefore(document.createTextNode(" — "), answer);
  }
}

// A list longer than the side holds in one column takes two, so that its letters keep their size.
export function fitList(s) {
  const { list, side } = s.ui;
  list.classList.remove("solve__list--two");
  if (side.isConnected && side.scrollHeight > side.clientHeight + 1) list.classList.add("solve__list--two");
}
