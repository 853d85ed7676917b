// The pages that show sheets (the studio and the print page) name the sheets' drawing on the
// window, and nothing else: a look at a page from outside (its tests, the developer's console)
// finds it there.
import { board, drawSheet, sheetPages } from "./index.js";

Object.assign(globalThis, { board, drawSheet, sheetPages });
