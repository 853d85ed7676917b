// Readies the first build while the user is still typing.
//
// It declares only functions and runs nothing at load; the controller calls warmUp() once the page
// is idle after start-up.
//
// In a fresh window the first build paid for things that have nothing to do with its puzzle:
// loading the Hebrew collation that sorts the word list (hebrewOrder, engine.js), finding and
// loading the sheet's fonts, in both weights, the first time a sheet was laid out, and running the
// engine's code for the first time, before the script engine had compiled it. warmUp does them
// ahead: it makes the collator, builds one sample puzzle, and lays out a tiny puzzle sheet with its
// list, the same without the list, and its solution sheet, out of sight, then removes them. Nothing
// shows, and no draw is taken from the page's random source: the sample build draws from a
// stand-in.
import { hebrewOrder, makePuzzle, parseWords } from "../engine/index.js";
import { drawSheet } from "../sheet/index.js";
import { EMBLEM, CREDIT } from "./page.js";

export function warmUp() {
  hebrewOrder();
  let seed = 1;
  const standIn = () => (seed = (seed * 16807) % 2147483647) / 2147483647;
  makePuzzle(standIn, parseWords("שולחן\nמחברת\nעיפרון\nסוכה\nלולב\nאתרוג\nשופר\nתשרי\nמחק\nספר", true),
    { level: "hard", finals: true, size: 0, title: "", showList: true, solution: true });
  const sample = {
    title: "תפזורת",
    level: "easy",
    grid: [["ש", "ל"], ["ו", "ם"]],
    words: ["של", "שו"],
    places: [{ r: 0, c: 0, dr: 0, dc: 1, n: 2 }, { r: 0, c: 0, dr: 1, dc: 0, n: 2 }],
    showList: true,
  };
  const shelf = document.createElement("div");
  shelf.setAttribute("aria-hidden", "true");
  shelf.style.cssText = "position:fixed;top:0;left:0;width:0;height:0;overflow:hidden;visibility:hidden;pointer-events:none";
  shelf.append(
    drawSheet(sample, false, EMBLEM, CREDIT),
    drawSheet({ ...sample, showList: false }, false, EMBLEM, CREDIT),
    drawSheet(sample, true, EMBLEM, CREDIT),
  );
  document.body.append(shelf);
  void shelf.lastElementChild.offsetHeight; // lays the sheets out: fonts found, letters shaped
  shelf.remove();
}
