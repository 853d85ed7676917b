// Readies the first build while the user is still typing.
//
// A script fragment: the build pastes it into the studio page's one strict-mode function (by the
// include line in web/studio.html, after engine.js and before controller.js), so it shares that
// scope. It declares only functions and does nothing at load time; the controller calls warmUp()
// once the page is idle after start-up.
//
// In a fresh window the first build paid for two things that have nothing to do with the puzzle:
// loading the Hebrew collation that sorts the word list (hebrewOrder, engine.js), and finding and
// loading the sheet's fonts, in both weights, the first time a sheet was laid out. Both take tens
// of milliseconds. warmUp does them ahead: it makes the collator, and lays out a tiny puzzle sheet
// with its list, the same without the list, and its solution sheet, out of sight, then removes them.
// Nothing shows, and no draw of Math.random is made.
function warmUp() {
  hebrewOrder();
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
