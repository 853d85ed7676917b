// The view's frame, made once when it mounts: the header (title, version picker, count and
// tools), the board's pad, the side with the list, the help line and the status line that reads
// out what happens.
import { solveEl } from "./dom.js";
import { SOLVE_TEXT } from "./text.js";

// The header with its tools, and the line that says a version asked for is missing (set only).
function makeHead(versions, options) {
  const ui = {
    head: solveEl("header", "solve__head"),
    title: solveEl("h1", "solve__title"),
    count: solveEl("p", "solve__count"),
    tools: solveEl("div", "solve__tools"),
    picker: null,
    missingLine: null,
  };
  const button = (text, cls) => {
    const b = solveEl("button", "solve__btn" + (cls ? " " + cls : ""), text);
    b.type = "button";
    ui.tools.append(b);
    return b;
  };
  if (versions.length > 1) {
    const label = solveEl("label", "solve__pick", "גרסה ");
    ui.picker = solveEl("select", "solve__select");
    versions.forEach((v, i) => ui.picker.add(new Option(v.label || String(i + 1), String(i))));
    label.append(ui.picker);
    ui.head.append(ui.title, label, ui.count, ui.tools);
    ui.missingLine = solveEl("p", "solve__missing");
    ui.missingLine.id = "solveMissing";
    ui.missingLine.setAttribute("role", "alert");
    ui.missingLine.hidden = true;
    ui.picker.setAttribute("aria-describedby", "solveMissing");
  } else {
    ui.head.append(ui.title, ui.count, ui.tools);
  }
  ui.hintBtn = button("💡 רמז");
  ui.revealBtn = button("הצגת הפתרון");
  ui.revealBtn.setAttribute("aria-pressed", "false");
  ui.restartBtn = button("להתחיל מחדש");
  ui.closeBtn = null;
  if (options.onClose) {
    ui.closeBtn = button("×", "solve__close");
    ui.closeBtn.setAttribute("aria-label", "סגירה וחזרה לעריכה");
  }
  return ui;
}

// The board's pad (what takes the pointer and the keyboard; the drawn board lies in it) and the
// side with the list, the end's line and the hidden message's box.
function makeMain(ui) {
  ui.main = solveEl("div", "solve__main");
  const area = solveEl("div", "solve__area");
  ui.pad = solveEl("div", "solve__board");
  ui.pad.tabIndex = 0;
  ui.pad.setAttribute("role", "application");
  ui.pad.setAttribute("aria-roledescription", "לוח תפזורת");
  ui.pad.setAttribute("aria-describedby", "solveHelp");
  area.append(ui.pad);
  ui.side = solveEl("section", "solve__side");
  ui.side.setAttribute("aria-labelledby", "solveListTitle");
  ui.listTitle = solveEl("h2", "solve__sub");
  ui.listTitle.id = "solveListTitle";
  ui.list = solveEl("ol", "solve__list");
  ui.done = solveEl("p", "solve__done", SOLVE_TEXT.done);
  ui.done.hidden = true;
  ui.messageBox = solveEl("div", "solve__message");
  ui.messageBox.hidden = true;
  ui.side.append(ui.listTitle, ui.list, ui.done, ui.messageBox);
  ui.main.append(area, ui.side);
}

// -> the view's elements by name; root holds them all, not yet in the page.
export function makeLayout(versions, options) {
  const ui = makeHead(versions, options);
  ui.root = solveEl("div", "solve");
  makeMain(ui);
  const touchOnly = typeof matchMedia === "function" && matchMedia("(any-hover: none) and (any-pointer: coarse)").matches;
  const help = solveEl("p", "solve__help", SOLVE_TEXT.help + (touchOnly ? "" : SOLVE_TEXT.keys));
  help.id = "solveHelp";
  ui.status = solveEl("p", "solve__status");
  ui.status.setAttribute("role", "status");
  ui.status.setAttribute("aria-live", "polite");
  ui.root.append(ui.head, ...(ui.missingLine ? [ui.missingLine] : []), ui.main, help, ui.status);
  return ui;
}

// Read out on the status line: a new node each time, so the same words are announced again.
export function say(ui, text) {
  ui.status.replaceChildren(solveEl("span", "", text));
}
