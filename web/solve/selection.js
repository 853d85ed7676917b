// Selecting a line on the board: dragging from a word's first letter to its last, a tap on each,
// or the keyboard's cursor with Enter or space at each end. The line snaps to the nearest of the
// eight directions as it is drawn; where it ends, finish (found.js) reads it.
//
// Each takes the solver (view.js): these keep the selection under way in it, drag (a pointer
// held down), pending (the first tap of a tap-tap selection) and anchor (the keyboard's start).
import { snapLine } from "./logic.js";
import { SOLVE_TEXT } from "./text.js";
import { say } from "./layout.js";
import { drawSelection, moveCursor } from "./drawing.js";
import { finish } from "./found.js";

// The pointer's place on the board in cell units: y down from the top, x leftwards from the
// right edge (growing with the column).
function pointAt(s, e) {
  const box = s.ui.pad.getBoundingClientRect();
  const unit = box.width / s.n;
  return { y: (e.clientY - box.top) / unit, x: (box.right - e.clientX) / unit };
}

function cellAt(s, point) {
  const cell = { r: Math.floor(point.y), c: Math.floor(point.x) };
  return cell.r >= 0 && cell.c >= 0 && cell.r < s.n && cell.c < s.n ? cell : null;
}

const centre = (cell) => ({ y: cell.r + 0.5, x: cell.c + 0.5 });

// A tap, one that did not drag: the first one starts a selection, the second ends it.
function tapped(s, cell) {
  if (!s.pending) {
    s.pending = cell;
    drawSelection(s, { ...cell, dr: 0, dc: 0, n: 1 });
    return;
  }
  const from = s.pending;
  s.pending = null;
  if (from.r === cell.r && from.c === cell.c) {
    drawSelection(s, null);
    return;
  }
  finish(s, snapLine(from, centre(cell)));
}

export function wirePointer(s) {
  const { pad } = s.ui;
  pad.addEventListener("pointerdown", (e) => {
    if (e.button !== 0 || s.drag) return;
    const cell = cellAt(s, pointAt(s, e));
    if (!cell) return;
    e.preventDefault();
    pad.setPointerCapture(e.pointerId);
    s.drag = { id: e.pointerId, start: cell, moved: false };
    if (!s.pending) drawSelection(s, { ...cell, dr: 0, dc: 0, n: 1 });
  });

  pad.addEventListener("pointermove", (e) => {
    if (!s.drag || e.pointerId !== s.drag.id) return;
    const line = snapLine(s.drag.start, pointAt(s, e));
    if (line.n > 1) {
      s.drag.moved = true;
      s.pending = null;
    }
    if (s.drag.moved) drawSelection(s, line);
  });

  pad.addEventListener("pointerup", (e) => {
    if (!s.drag || e.pointerId !== s.drag.id) return;
    const { start, moved } = s.drag;
    s.drag = null;
    if (moved) finish(s, snapLine(start, pointAt(s, e)));
    else tapped(s, start);
  });

  pad.addEventListener("pointercancel", () => {
    s.drag = null;
    s.pending = null;
    drawSelection(s, null);
  });
}

// Right to left: the left arrow goes to the next column.
const KEY_STEPS = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, 1], ArrowRight: [0, -1] };

// Enter or space: the first starts a selection at the cursor, the second ends it there.
function pressed(s) {
  if (!s.anchor) {
    s.anchor = { ...s.cursor };
    drawSelection(s, { ...s.anchor, dr: 0, dc: 0, n: 1 });
    say(s.ui, SOLVE_TEXT.start);
    return;
  }
  const line = snapLine(s.anchor, centre(s.cursor));
  s.anchor = null;
  finish(s, line);
}

export function wireKeys(s) {
  s.ui.pad.addEventListener("keydown", (e) => {
    const stepBy = KEY_STEPS[e.key];
    if (stepBy) {
      e.preventDefault();
      moveCursor(s, stepBy[0], stepBy[1]);
      if (s.anchor) drawSelection(s, snapLine(s.anchor, centre(s.cursor)));
      return;
    }
    if (e.key === "Enter" || e.key === " ") {
      e.preventDefault();
      pressed(s);
      return;
    }
    if (e.key === "Escape" && (s.anchor || s.pending)) {
      // Only the selection ends; a second Escape leaves the view.
      e.preventDefault();
      e.stopPropagation();
      s.anchor = null;
      s.pending = null;
      drawSelection(s, null);
      say(s.ui, SOLVE_TEXT.cancel);
    }
  });
}
