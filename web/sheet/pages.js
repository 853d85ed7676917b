// The sheets of a puzzle or a class set on their A4 pages: one to a page, or with the record's
// perPage two (halves, one above the other) or four (quarters), to cut apart. Every version's
// puzzle first, then the solutions, in the same layout on pages of their own. A single puzzle
// fills its page with copies of itself, and its solution page with copies of the solution.
// The print page and the studio preview both lay out with it, so they and the PDF look alike.
//
// Each part holds the full sheet, scaled: a quarter at 1/2, and a half at 1/sqrt(2), turned a
// quarter to the left, as an A5 sheet: read with the page turned on its side, the first of the
// two stands on the right, as the Word document's landscape page has them. Both keep every
// proportion of the sheet, and so the letters stay large: on a half the cells are larger than on
// a full sheet of the same board beside a long list turned the other way.
import { drawSheet } from "./sheet.js";

export const sheetPages = (function () {
  var FIT = { 2: "translateY(148.5mm) rotate(-90deg) scale(" + Math.SQRT1_2 + ")", 4: "scale(0.5)" };

  function perPageOf(versions) {
    var k = versions[0] && versions[0].perPage;
    return k === 2 || k === 4 ? k : 1;
  }

  // [[{ puzzle, answers }]]: the slots of each page in order.
  function slots(versions) {
    var k = perPageOf(versions);
    var copies = versions.length === 1 ? k : 1;
    var all = [];
    [false, true].forEach(function (answers) {
      var part = [];
      versions.forEach(function (v) {
        if (answers && !v.solution) return;
        for (var i = 0; i < copies; i++) part.push({ puzzle: v, answers: answers });
      });
      for (var at = 0; at < part.length; at += k) all.push(part.slice(at, at + k));
    });
    return all;
  }

  // One A4 page holding the sheets of its slots: a sheet as it is when one to a page.
  function page(group, k, emblem, credit) {
    if (k === 1) return drawSheet(group[0].puzzle, group[0].answers, emblem, credit);
    var div = document.createElement("div");
    div.className = "sheet sheets sheets--" + k;
    group.forEach(function (slot) {
      var cell = document.createElement("div");
      cell.className = "sheets__slot";
      var sheet = drawSheet(slot.puzzle, slot.answers, emblem, credit);
      sheet.style.transform = FIT[k];
      cell.appendChild(sheet);
      div.appendChild(cell);
    });
    return div;
  }

  return { perPageOf: perPageOf, slots: slots, page: page };
})();
