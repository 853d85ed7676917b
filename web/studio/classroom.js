// The classroom mode: the puzzle shown in the studio, solved on the whole screen (a projector, a
// touch board), in the same solving view that the saved solving page holds. Closing it returns to
// the studio as it was; the words found stay found while the studio is open.
//
// It declares functions and the words found so far and runs nothing at load; the controller opens
// it from its button and closes it on Escape.
import { $, shield } from "./view.js";
import { puzzleKey, mountSolver } from "../solve/index.js";

// Progress by puzzle, for this page's life: "key" -> the kept text.
const classroomKept = new Map();
let classroomFrom = null;

function classroomStore(p) {
  const key = puzzleKey(p);
  return {
    load: () => (classroomKept.has(key) ? classroomKept.get(key) : null),
    save: (text) => classroomKept.set(key, text),
    clear: () => classroomKept.delete(key),
  };
}

// versions: the records built (a set's versions in order); index: the one in the preview.
export function openClassroom(versions, index) {
  const layer = $("solveLayer");
  classroomFrom = document.activeElement;
  layer.hidden = false;
  const solver = mountSolver(layer, { versions, index, storeFor: classroomStore, onClose: closeClassroom });
  shield();
  solver.focus();
  // The whole screen where the browser allows it; the layer covers the window anyway.
  if (layer.requestFullscreen) layer.requestFullscreen().catch(() => {});
}

export function closeClassroom() {
  const layer = $("solveLayer");
  if (layer.hidden) return;
  layer.hidden = true;
  layer.replaceChildren();
  shield();
  const from = classroomFrom;
  const back = () => {
    if (from && from.isConnected && from !== document.body) from.focus();
  };
  back();
  // The browser settles the focus itself as it leaves the whole screen, however long that takes on
  // a busy machine: ours comes once it has left.
  if (document.fullscreenElement) {
    document.exitFullscreen().then(() => requestAnimationFrame(back), () => {});
  }
  requestAnimationFrame(() => requestAnimationFrame(back));
}
