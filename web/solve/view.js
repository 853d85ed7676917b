// The solving view: a puzzle on a screen, to be solved with a finger, a mouse, a pen or the
// keyboard. The studio's classroom mode and the saved solving page both mount it; what differs
// between them (where progress is kept, whether there is a close button) comes in as options.
//
// A word is found by dragging from its first letter to its last, or by a tap on each; the line
// snaps to the nearest of the eight directions as it is drawn. Found words are ringed in their own
// colour, crossed off the list and announced. Once all are found, the hidden message's letters
// light up in reading order.
//
// It declares functions and tables only and runs nothing at load.
// The board is drawn by the sheets' own board script (board); this view adds only what solving
// needs: the live selection, the rings of found words in their colours, the cursor, the hint's
// pulse and the message's light.
import { board } from "../sheet/index.js";
import {
  snapLine, lineInside, wordPlaces, matchLine, foundWords, messageCells, shortMessage, messageLength, readProgress,
} from "./logic.js";

const SOLVE_SVG = "http://www.w3.org/2000/svg";
// The system's own faces, as the view's style asks for them; the board centres its letters by the
// first one at hand.
const SOLVE_FONT = '"Velorin Hebrew", system-ui, "Segoe UI", Arial, sans-serif';

// Each word's ring: a strong rim and a light fill, by the word's place in the list.
const SOLVE_COLOURS = [
  ["#c2410c", "#fed7aa"], ["#1d4ed8", "#bfdbfe"], ["#15803d", "#bbf7d0"], ["#a21caf", "#f5d0fe"],
  ["#b45309", "#fde68a"], ["#0e7490", "#a5f3fc"], ["#be123c", "#fecdd3"], ["#4d7c0f", "#d9f99d"],
  ["#6d28d9", "#ddd6fe"], ["#0f766e", "#99f6e4"],
];

const SOLVE_TEXT = {
  count: (found, all) => (found === 1 ? "נמצאה מילה אחת" : "נמצאו " + found) + " מתוך " + all,
  found: (word) => "מצאתם את המילה " + word + ".",
  foundClue: (clue, word) => "מצאתם: " + clue + " — " + word + ".",
  miss: "אין כאן מילה מהרשימה.",
  start: "התחלתם לסמן. עברו לאות האחרונה ולחצו שוב על Enter או על רווח.",
  cancel: "הסימון בוטל.",
  hint: "רמז: האות הראשונה של מילה שעוד לא מצאתם מהבהבת בלוח.",
  done: "כל הכבוד! מצאתם את כל המילים.",
  help: "גוררים מהאות הראשונה של מילה עד האחרונה, או מקישים על האות הראשונה ואחר כך על האחרונה.",
  // Only where there is a keyboard: a phone or a touch board has none.
  keys: " במקלדת: החיצים מזיזים את הסמן, ו־Enter או רווח מתחילים ומסיימים סימון.",
  ask: "האותיות שנשארו בלוח, מימין לשמאל ומלמעלה למטה, יוצרות משפט. קראו אותו!",
  askFirst: (m) => (m === 1
    ? "האות הראשונה שנשארה בלוח, מימין לשמאל ומלמעלה למטה, היא המסר הנסתר. קראו אותה!"
    : "ה־" + m + " האותיות הראשונות שנשארו בלוח, מימין לשמאל ומלמעלה למטה, יוצרות משפט. קראו אותו!"),
};

function svgNode(tag, attributes) {
  const node = document.createElementNS(SOLVE_SVG, tag);
  for (const [name, value] of Object.entries(attributes || {})) node.setAttribute(name, value);
  return node;
}

function solveEl(tag, cls, text) {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  if (text !== undefined) e.textContent = text;
  return e;
}

// Mounts the view into `host`. options: versions (the records, a set's versions in order; a grid
// row may be a list of letters or a text of them), index
// (the one shown), storeFor(p) -> { load(): text or null, save(text), clear() } (where progress is
// kept), onClose (when given, a close button calls it), onPick(i) (a version was picked).
// -> { show(i), destroy() }
export function mountSolver(host, options) {
  const versions = options.versions;
  const root = solveEl("div", "solve");
  const head = solveEl("header", "solve__head");
  const title = solveEl("h1", "solve__title");
  const count = solveEl("p", "solve__count");
  const tools = solveEl("div", "solve__tools");
  const button = (text, cls) => {
    const b = solveEl("button", "solve__btn" + (cls ? " " + cls : ""), text);
    b.type = "button";
    tools.append(b);
    return b;
  };
  let picker = null;
  let missingLine = null;
  if (versions.length > 1) {
    const label = solveEl("label", "solve__pick", "גרסה ");
    picker = solveEl("select", "solve__select");
    versions.forEach((v, i) => picker.add(new Option(v.label || String(i + 1), String(i))));
    label.append(picker);
    head.append(title, label, count, tools);
    missingLine = solveEl("p", "solve__missing");
    missingLine.id = "solveMissing";
    missingLine.setAttribute("role", "alert");
    missingLine.hidden = true;
    picker.setAttribute("aria-describedby", "solveMissing");
  } else {
    head.append(title, count, tools);
  }
  const hintBtn = button("💡 רמז");
  const revealBtn = button("הצגת הפתרון");
  revealBtn.setAttribute("aria-pressed", "false");
  const restartBtn = button("להתחיל מחדש");
  let closeBtn = null;
  if (options.onClose) {
    closeBtn = button("×", "solve__close");
    closeBtn.setAttribute("aria-label", "סגירה וחזרה לעריכה");
  }

  const main = solveEl("div", "solve__main");
  const area = solveEl("div", "solve__area");
  // The board's pad: what takes the pointer and the keyboard; the drawn board lies in it.
  const pad = solveEl("div", "solve__board");
  pad.tabIndex = 0;
  pad.setAttribute("role", "application");
  pad.setAttribute("aria-roledescription", "לוח תפזורת");
  pad.setAttribute("aria-describedby", "solveHelp");
  area.append(pad);
  const side = solveEl("section", "solve__side");
  side.setAttribute("aria-labelledby", "solveListTitle");
  const listTitle = solveEl("h2", "solve__sub");
  listTitle.id = "solveListTitle";
  const list = solveEl("ol", "solve__list");
  const done = solveEl("p", "solve__done", SOLVE_TEXT.done);
  done.hidden = true;
  const messageBox = solveEl("div", "solve__message");
  messageBox.hidden = true;
  side.append(listTitle, list, done, messageBox);
  main.append(area, side);
  const touchOnly = typeof matchMedia === "function" && matchMedia("(any-hover: none) and (any-pointer: coarse)").matches;
  const help = solveEl("p", "solve__help", SOLVE_TEXT.help + (touchOnly ? "" : SOLVE_TEXT.keys));
  help.id = "solveHelp";
  const status = solveEl("p", "solve__status");
  status.setAttribute("role", "status");
  status.setAttribute("aria-live", "polite");
  root.append(head, ...(missingLine ? [missingLine] : []), main, help, status);

  // A version asked for that the file does not hold: the line says so over the list, which takes
  // the focus; picking a version takes the line away.
  function askVersion(name) {
    if (!picker) return;
    missingLine.textContent = "בקובץ הזה אין גרסה " + name + ". בחרו גרסה:";
    missingLine.hidden = false;
    picker.focus();
  }

  // The version shown and everything drawn of it.
  let p = null;
  let store = null;
  let progress = null;
  let places = [];
  let n = 0;
  let svg = null;
  let layers = null;
  let selection = null;
  let cursorMark = null;
  let cursor = { r: 0, c: 0 };
  let anchor = null; // the keyboard's selection start
  let pending = null; // the first tap of a tap-tap selection
  let drag = null;
  let revealed = false;

  function say(text) {
    // A new node each time, so the same words are announced again.
    status.replaceChildren(solveEl("span", "", text));
  }

  function words() {
    return p.words || [];
  }

  // Word i as the sheet lists it: with its points, where the record keeps them.
  function shownWord(i) {
    return Array.isArray(p.pointedWords) && p.pointedWords.length === words().length ? p.pointedWords[i] : words()[i];
  }

  function clueOf(i) {
    return Array.isArray(p.clues) && i < p.clues.length && String(p.clues[i]).trim() !== ""
      ? String(p.clues[i]).trim() : null;
  }

  function colour(w) {
    return SOLVE_COLOURS[w % SOLVE_COLOURS.length];
  }

  function show(i) {
    p = versions[i];
    if (picker) picker.value = String(i);
    store = options.storeFor(p);
    progress = readProgress(p, store.load());
    places = wordPlaces(p);
    n = p.grid.length;
    revealed = false;
    revealBtn.setAttribute("aria-pressed", "false");
    revealBtn.textContent = "הצגת הפתרון";
    anchor = null;
    pending = null;
    drag = null;
    cursor = { r: 0, c: 0 };
    title.textContent = p.title ? p.title : "תפזורת";
    svg = board.draw(p.grid, { line: 0.025, font: SOLVE_FONT, mask: p.mask || null });
    svg.setAttribute("aria-hidden", "true");
    // Above the rings and below the letters: the selection, the hint; above the letters: the cursor.
    layers = { marks: svgNode("g", { class: "solve__marks" }), over: svgNode("g", { class: "solve__over" }) };
    svg.insertBefore(layers.marks, svg.querySelector(".board__letters"));
    svg.append(layers.over);
    pad.replaceChildren(svg);
    pad.setAttribute("aria-label", "לוח של " + n + " על " + n + " אותיות");
    selection = svgNode("line", { class: "solve__sel", "stroke-linecap": "round" });
    selection.style.display = "none";
    cursorMark = svgNode("rect", { class: "solve__cursor", width: 1, height: 1 });
    layers.marks.append(selection);
    layers.over.append(cursorMark);
    moveCursor(0, 0);
    listTitle.textContent = Array.isArray(p.clues) ? "הרמזים" : "המילים";
    list.replaceChildren(...words().map((_, w) => {
      const item = solveEl("li", "solve__item");
      item.dataset.w = String(w);
      const dot = solveEl("span", "solve__dot");
      dot.setAttribute("aria-hidden", "true");
      dot.style.borderColor = colour(w)[0];
      const clue = clueOf(w);
      const text = solveEl("bdi", "solve__word", clue === null ? shownWord(w) : clue);
      item.append(dot, text);
      return item;
    }));
    for (const f of progress.found) markFound(f);
    refresh(false);
    fitList();
  }

  // A list longer than the side holds in one column takes two, so that its letters keep their size.
  function fitList() {
    list.classList.remove("solve__list--two");
    if (side.isConnected && side.scrollHeight > side.clientHeight + 1) list.classList.add("solve__list--two");
  }

  // ---- drawing --------------------------------------------------------

  // The centres of a line's first and last cells, as the board places its cells.
  function ends(line) {
    const last = line.n - 1;
    const from = board.centre(n, line.r, line.c);
    const to = board.centre(n, line.r + line.dr * last, line.c + line.dc * last);
    return { x1: from.x, y1: from.y, x2: to.x, y2: to.y };
  }

  // A ring of the board's own kind, in the word's colours.
  function ring(line, w, cls) {
    const [rim, fill] = colour(w);
    const group = board.addRing(svg, line, [[rim, 0.82], [fill, 0.66]]);
    group.setAttribute("class", "board__ring " + cls);
    group.dataset.w = String(w);
    return group;
  }

  function drawSelection(line) {
    if (line === null) {
      selection.style.display = "none";
      return;
    }
    const e = ends(line);
    selection.setAttribute("x1", e.x1);
    selection.setAttribute("y1", e.y1);
    selection.setAttribute("x2", e.x2);
    selection.setAttribute("y2", e.y2);
    selection.classList.toggle("solve__sel--out", !lineInside(line, n));
    selection.style.display = "";
  }

  // A selection that read nothing fades where it was.
  function fade(line) {
    drawSelection(null);
    if (line.n < 2) return;
    const ghost = svgNode("line", { ...ends(line), class: "solve__miss", "stroke-linecap": "round" });
    layers.marks.append(ghost);
    setTimeout(() => ghost.remove(), 450);
  }

  function moveCursor(dr, dc) {
    cursor = { r: Math.min(n - 1, Math.max(0, cursor.r + dr)), c: Math.min(n - 1, Math.max(0, cursor.c + dc)) };
    cursorMark.setAttribute("x", n - cursor.c - 1);
    cursorMark.setAttribute("y", cursor.r);
  }

  function markFound(f) {
    ring(f, f.w, "solve__ring");
    const item = list.children[f.w];
    if (!item) return;
    item.classList.add("solve__item--found");
    item.querySelector(".solve__dot").style.background = colour(f.w)[1];
    if (!item.querySelector(".solve__state")) item.append(solveEl("span", "solve__state", " (נמצאה)"));
    if (clueOf(f.w) !== null && !item.querySelector(".solve__answer")) {
      const answer = solveEl("bdi", "solve__answer", shownWord(f.w));
      item.insertBefore(answer, item.querySelector(".solve__state"));
      item.insertBefore(document.createTextNode(" — "), answer);
    }
  }

  // The count, the reveal, the end: what follows from the progress.
  function refresh(justFound) {
    const found = foundWords(progress);
    count.textContent = SOLVE_TEXT.count(found.size, words().length);
    for (const old of svg.querySelectorAll(".solve__ring--shown")) old.remove();
    if (revealed) {
      places.forEach((at, w) => {
        if (at >= 0 && !found.has(w)) ring(p.places[at], w, "solve__ring solve__ring--shown");
      });
    }
    const all = words().length > 0 && found.size === words().length;
    done.hidden = !all;
    root.classList.toggle("solve--done", all);
    if (all && justFound) celebrate();
    showMessage(all);
  }

  function celebrate() {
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
  function showMessage(all) {
    const shade = svg.querySelector(".board__shade");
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

  // ---- finding --------------------------------------------------------

  function finish(line) {
    const w = matchLine(p, line, foundWords(progress));
    if (w < 0) {
      fade(line);
      if (line.n > 1) say(SOLVE_TEXT.miss);
      return;
    }
    drawSelection(null);
    const f = { w, r: line.r, c: line.c, dr: line.dr, dc: line.dc, n: line.n };
    progress.found.push(f);
    store.save(JSON.stringify(progress));
    markFound(f);
    refresh(true);
    const clue = clueOf(w);
    const total = foundWords(progress).size;
    say((clue === null ? SOLVE_TEXT.found(words()[w]) : SOLVE_TEXT.foundClue(clue, words()[w])) + " " +
      (total === words().length ? SOLVE_TEXT.done : SOLVE_TEXT.count(total, words().length) + "."));
  }

  // The pointer's place on the board in cell units: y down from the top, x leftwards from the
  // right edge (growing with the column).
  function pointAt(e) {
    const box = pad.getBoundingClientRect();
    const unit = box.width / n;
    return { y: (e.clientY - box.top) / unit, x: (box.right - e.clientX) / unit };
  }

  function cellAt(point) {
    const cell = { r: Math.floor(point.y), c: Math.floor(point.x) };
    return cell.r >= 0 && cell.c >= 0 && cell.r < n && cell.c < n ? cell : null;
  }

  const centre = (cell) => ({ y: cell.r + 0.5, x: cell.c + 0.5 });

  pad.addEventListener("pointerdown", (e) => {
    if (e.button !== 0 || drag) return;
    const cell = cellAt(pointAt(e));
    if (!cell) return;
    e.preventDefault();
    pad.setPointerCapture(e.pointerId);
    drag = { id: e.pointerId, start: cell, moved: false };
    if (!pending) drawSelection({ ...cell, dr: 0, dc: 0, n: 1 });
  });

  pad.addEventListener("pointermove", (e) => {
    if (!drag || e.pointerId !== drag.id) return;
    const line = snapLine(drag.start, pointAt(e));
    if (line.n > 1) {
      drag.moved = true;
      pending = null;
    }
    if (drag.moved) drawSelection(line);
  });

  pad.addEventListener("pointerup", (e) => {
    if (!drag || e.pointerId !== drag.id) return;
    const { start, moved } = drag;
    drag = null;
    if (moved) {
      finish(snapLine(start, pointAt(e)));
      return;
    }
    // A tap: the first one starts a selection, the second ends it.
    if (!pending) {
      pending = start;
      drawSelection({ ...start, dr: 0, dc: 0, n: 1 });
      return;
    }
    const from = pending;
    pending = null;
    if (from.r === start.r && from.c === start.c) {
      drawSelection(null);
      return;
    }
    finish(snapLine(from, centre(start)));
  });

  pad.addEventListener("pointercancel", () => {
    drag = null;
    pending = null;
    drawSelection(null);
  });

  // Right to left: the left arrow goes to the next column.
  const KEY_STEPS = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, 1], ArrowRight: [0, -1] };

  pad.addEventListener("keydown", (e) => {
    const stepBy = KEY_STEPS[e.key];
    if (stepBy) {
      e.preventDefault();
      moveCursor(stepBy[0], stepBy[1]);
      if (anchor) drawSelection(snapLine(anchor, centre(cursor)));
      return;
    }
    if (e.key === "Enter" || e.key === " ") {
      e.preventDefault();
      if (!anchor) {
        anchor = { ...cursor };
        drawSelection({ ...anchor, dr: 0, dc: 0, n: 1 });
        say(SOLVE_TEXT.start);
        return;
      }
      const line = snapLine(anchor, centre(cursor));
      anchor = null;
      finish(line);
      return;
    }
    if (e.key === "Escape" && (anchor || pending)) {
      // Only the selection ends; a second Escape leaves the view.
      e.preventDefault();
      e.stopPropagation();
      anchor = null;
      pending = null;
      drawSelection(null);
      say(SOLVE_TEXT.cancel);
    }
  });

  // ---- the tools ------------------------------------------------------

  hintBtn.addEventListener("click", () => {
    const found = foundWords(progress);
    const w = places.findIndex((at, i) => at >= 0 && !found.has(i));
    if (w < 0) return;
    const first = p.places[places[w]];
    const pulse = svgNode("rect", { x: n - first.c - 1, y: first.r, width: 1, height: 1, class: "solve__pulse" });
    layers.marks.prepend(pulse);
    setTimeout(() => pulse.remove(), 2600);
    say(SOLVE_TEXT.hint);
  });

  revealBtn.addEventListener("click", () => {
    revealed = !revealed;
    revealBtn.setAttribute("aria-pressed", String(revealed));
    revealBtn.textContent = revealed ? "הסתרת הפתרון" : "הצגת הפתרון";
    refresh(false);
  });

  restartBtn.addEventListener("click", () => {
    store.clear();
    show(versions.indexOf(p));
    say(SOLVE_TEXT.count(0, words().length) + ".");
  });

  if (closeBtn) closeBtn.addEventListener("click", () => options.onClose());
  if (picker) {
    picker.addEventListener("change", () => {
      const i = Number(picker.value);
      missingLine.hidden = true;
      show(i);
      if (options.onPick) options.onPick(i);
    });
  }

  show(Math.min(versions.length - 1, Math.max(0, options.index || 0)));
  // Put in the page only now, whole: drawing the board reads its letters' baseline from the page,
  // which would otherwise lay the whole view out once more before its first frame.
  host.replaceChildren(root);
  fitList();
  if (typeof ResizeObserver === "function") new ResizeObserver(fitList).observe(side);
  if (options.missing) askVersion(options.missing);
  return {
    show,
    askVersion,
    root,
    focus: () => pad.focus(),
    destroy: () => root.remove(),
  };
}
