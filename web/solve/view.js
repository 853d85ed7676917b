// The solving view: a puzzle on a screen, to be solved with a finger, a mouse, a pen or the
// keyboard. The studio's classroom mode and the saved solving page both mount it; what differs
// between them (where progress is kept, whether there is a close button) comes in as options.
//
// A word is found by dragging from its first letter to its last, or by a tap on each; the line
// snaps to the nearest of the eight directions as it is drawn. Found words are ringed in their own
// colour, crossed off the list and announced. Once all are found, the hidden message's letters
// light up in reading order.
//
// The view's parts share one solver, the state handed to each of them: the frame (layout.js), the
// version shown (version.js), drawing on its board (drawing.js), the selection (selection.js), the
// found words (found.js), the list (list.js) and the tools (tools.js).
import { makeLayout } from "./layout.js";
import { fitList } from "./list.js";
import { wirePointer, wireKeys } from "./selection.js";
import { wireTools, askVersion } from "./tools.js";
import { showVersion } from "./version.js";

// The solver: the view's elements (ui), and the version shown with everything drawn of it and
// the selection under way, which showVersion sets.
function makeSolver(versions, options) {
  return {
    versions,
    options,
    ui: makeLayout(versions, options),
    p: null, // the version's record
    store: null, // where its progress is kept
    progress: null,
    places: [], // each word's place in p.places, or -1
    n: 0, // the board's side
    svg: null,
    layers: null,
    selection: null,
    cursorMark: null,
    cursor: { r: 0, c: 0 },
    anchor: null, // the keyboard's selection start
    pending: null, // the first tap of a tap-tap selection
    drag: null,
    revealed: false,
  };
}

// Mounts the view into `host`. options: versions (the records, a set's versions in order; a grid
// row may be a list of letters or a text of them), index
// (the one shown), storeFor(p) -> { load(): text or null, save(text), clear() } (where progress is
// kept), onClose (when given, a close button calls it), onPick(i) (a version was picked).
// -> { show(i), destroy() }
export function mountSolver(host, options) {
  const versions = options.versions;
  const s = makeSolver(versions, options);
  wirePointer(s);
  wireKeys(s);
  wireTools(s);
  const show = (i) => showVersion(s, i);
  show(Math.min(versions.length - 1, Math.max(0, options.index || 0)));
  // Put in the page only now, whole: drawing the board reads its letters' baseline from the page,
  // which would otherwise lay the whole view out once more before its first frame.
  host.replaceChildren(s.ui.root);
  fitList(s);
  if (typeof ResizeObserver === "function") new ResizeObserver(() => fitList(s)).observe(s.ui.side);
  if (options.missing) askVersion(s, options.missing);
  return {
    show,
    askVersion: (name) => askVersion(s, name),
    root: s.ui.root,
    focus: () => s.ui.pad.focus(),
    destroy: () => s.ui.root.remove(),
  };
}
