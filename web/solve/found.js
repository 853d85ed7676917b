// The found words and what follows from them: a selection that reads a word is kept in the
// progress, ringed and crossed off; the count, the shown solution and the end follow; once every
// word is found, the hidden message lights up.
import { matchLine, foundWords, messageCells, shortMessage, messageLength } from "./logic.js";
import { solveEl, svgNode } from "./dom.js";
import { SOLVE_TEXT } from "./text.js";
import { say } from "./layout.js";
import { ring, drawSelection, fade } from "./drawing.js";
import { words, clueOf, crossOff } from "./list.js";

export function markFound(s, f) {
  ring(s, f, f.w, "solve__ring");
  crossOff(s, f.w);
}

// The count, the reveal, the end: what follows from the progress.
export function refresh(s, justFound) {
  const { ui, p } = s;
  const found = foundWords(s.progress);
  ui.count.textContent = SOLVE_TEXT.count(found.size, words(s).length);
  for (const old of s.svg.querySelectorAll(".solve__ring--shown")) old.remove();
  if (s.revealed) {
    s.places.forEach((at, w) => {
      if (at >= 0 && !found.has(w)) ring(s, p.places[at], w, "solve__ring solve__ring--shown");
    });
  }
  const all = words(s).length > 0 && found.size === words(s).length;
  ui.done.hidden = !all;
  ui.root.classList.toggle("solve--done", all);
  if (all && justFound) celebrate(ui.root);
  showMessage(s, all);
}

function celebrate(root) {
  const burst = solveEl("div", "solve__burst");
  burst.setAttribute("aria-hidden", "true");
  for (let i = 0; i < 14; i++) {
    const bit = solveEl("span", "", ["🎉", "⭐", "✨"][i % 3]);
    bit.style.setProperty("--i", i);
    burst.append(bit);
  }
  root.append(burst);
  setTimeout(() => burst.remove(), 2400);
}

// With a hidden message, once every word is found: its letters light up in reading order, and
// the box asks the class to read it, the answer on request.
function showMessage(s, all) {
  const { p, n } = s;
  const { messageBox } = s.ui;
  const shade = s.svg.querySelector(".board__shade");
  for (const old of shade.querySelectorAll(".solve__lit")) old.remove();
  const message = typeof p.message === "string" && p.message.trim() !== "" ? p.message.trim() : null;
  messageBox.hidden = !(all && message !== null);
  if (messageBox.hidden) {
    messageBox.replaceChildren();
    return;
  }
  messageCells(p).forEach(({ r, c }, i) => {
    const light = svgNode("rect", { x: n - c - 1, y: r, width: 1, height: 1, class: "solve__lit", "data-i": i });
    light.style.animationDelay = i * 90 + "ms";
    shade.append(light);
  });
  if (messageBox.childElementCount > 0) return;
  const answer = solveEl("p", "solve__secret");
  answer.hidden = true;
  answer.append(solveEl("bdi", "", message));
  const reveal = solveEl("button", "solve__btn", "הצגת התשובה");
  reveal.type = "button";
  reveal.addEventListener("click", () => {
    answer.hidden = false;
    reveal.remove();
  });
  const ask = shortMessage(p) ? SOLVE_TEXT.askFirst(messageLength(p)) : SOLVE_TEXT.ask;
  messageBox.append(solveEl("p", "solve__ask", ask), reveal, answer);
}

// A selection ended along a line: the word it reads found, or a note that it read none.
export function finish(s, line) {
  const { p } = s;
  const w = matchLine(p, line, foundWords(s.progress));
  if (w < 0) {
    fade(s, line);
    if (line.n > 1) say(s.ui, SOLVE_TEXT.miss);
    return;
  }
  drawSelection(s, null);
  const f = { w, r: line.r, c: line.c, dr: line.dr, dc: line.dc, n: line.n };
  s.progress.found.push(f);
  s.store.save(JSON.stringify(s.progress));
  markFound(s, f);
  refresh(s, true);
  const clue = clueOf(s, w);
  const total = foundWords(s.progress).size;
  const all = words(s);
  say(s.ui, (clue === null ? SOLVE_TEXT.found(all[w]) : SOLVE_TEXT.foundClue(clue, all[w])) + " " +
    (total === all.length ? SOLVE_TEXT.done : SOLVE_TEXT.count(total, all.length) + "."));
}
