// Solving a puzzle on a screen: the view that the studio's classroom mode and the saved solving
// page both mount, and the key under which a puzzle's progress is kept.
export { puzzleKey } from "./logic.js";
export { mountSolver } from "./view.js";
