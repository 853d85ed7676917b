// One board of letters drawn as one SVG, the same way in every view that shows a board: the sheet
// (so the preview, the print page and the PDF) and the views that let a pupil solve on screen.
// A row of letters is one <text> with a position for each letter and the grid lines are one path,
// so a printed board costs a few text runs per row, not an object per cell. The letters stay real
// text: a PDF reader selects and searches them and reads them row by row.
//
// Board units: one per cell (the view box is 0 0 n n), column 0 on the right so that Hebrew words
// read from right to left, row 0 on top. The SVG has no size of its own: the caller sizes it (CSS
// width and height); the letters take the colour of what stands around it, and its font family
// unless one is given.
//
// It gives one name, board:
//   board.draw(grid, options) -> an <svg class="board">, not attached. grid: n rows of n letters.
//     options, each optional:
//       line:  the grid lines' width in cells; 0 draws none.                    Default 0.02.
//       rings: places { r, c, dr, dc, n } ringed with board.RING_GOLD, in order (later on top).
//       shade: function (r, c) -> true for a cell shaded pale blue.
//       dim:   function (r, c) -> true for a letter drawn pale and light.
//       font:  the letters' font family (a CSS list). Given, each letter sits in its cell as in a
//              line of height 1 centred there, by that family's first face at hand; else by Arial.
//       mask:  a shaped board's mask (n texts of "1" for a cell of the shape, "0" outside it; the
//              grid's cells outside are ""): only the shape's cells get lines and letters, and the
//              shape's outline is drawn as path.board__outline, since no square frame fits it.
//       outline: that outline's width in cells.                                  Default 0.06.
//       letter: the letters' size in cells.                                      Default LETTER.
//     Layers, bottom to top: g.board__shade (one rect per cell), g.board__rings (one g.board__ring
//     of lines per ring), path.board__lines, g.board__letters (one text.board__row per row; a run
//     of dim letters is a tspan.dim).
//   board.addRing(svg, place, pens) -> the ring's <g>, put on top of the rings already there; take
//     it away with ring.remove(). pens: [[colour, width in cells], ...] drawn in order as lines
//     with round caps between the centres of the place's first and last cells; default RING_GOLD.
//   board.centre(n, r, c) -> { x, y }: the centre of a cell, in board units.
//   board.cellAt(svg, clientX, clientY) -> { r, c } of the cell under a point of the window, or
//     null outside the board.
//   board.letters(svg) -> the letters as drawn: n rows of n letters.
//   board.LETTER: the letters' size, in cells. board.RING_GOLD: the sheet's pens.

export const board = (function () {
  var SVG = "http://www.w3.org/2000/svg";
  var LETTER = 0.56;
  // The baseline below a cell's centre, in cells, where a line of height 1 centred in the cell puts
  // it: half the ascent less the descent of the first face at hand, here Arial's.
  var ARIAL = (0.9053 - 0.2119) / 2 * LETTER;
  var baselines = {};
  // A dark gold stroke under a slightly narrower pale one leaves a gold ring 0.07 of a cell wide.
  var RING_GOLD = [["#d9a634", 0.8], ["#fdf1c9", 0.66]];

  function node(tag, attributes) {
    var e = document.createElementNS(SVG, tag);
    for (var name in attributes) e.setAttribute(name, attributes[name]);
    return e;
  }

  function centre(n, r, c) {
    return { x: n - c - 0.5, y: r + 0.5 };
  }

  // The same for a font family, read once per page from a letter that the browser centres in a box
  // (which takes fallback faces into account as the browser does); Arial's before a page has a body.
  function baseline(font) {
    if (!font || !document.body) return ARIAL;
    if (!Object.prototype.hasOwnProperty.call(baselines, font)) {
      var box = document.createElement("div");
      box.style.cssText = "position:absolute;top:0;left:0;visibility:hidden;display:flex;align-items:center;" +
        "height:1000px;font-weight:bold;font-size:1000px;line-height:1";
      box.style.fontFamily = font;
      var line = box.appendChild(document.createElement("span"));
      line.textContent = "\u05D0";
      var mark = line.appendChild(document.createElement("span"));
      mark.style.cssText = "display:inline-block;width:0;height:0";
      document.body.appendChild(box);
      baselines[font] = (mark.getBoundingClientRect().top - box.getBoundingClientRect().top - 500) / 1000 * LETTER;
      box.remove();
    }
    return baselines[font];
  }

  function draw(grid, options) {
    var o = options || {};
    var n = grid.length;
    var size = o.letter || LETTER;
    var down = baseline(o.font) * size / LETTER;
    var line = o.line === undefined ? 0.02 : o.line;
    var svg = node("svg", { "class": "board", viewBox: "0 0 " + n + " " + n, preserveAspectRatio: "none" });
    var shade = svg.appendChild(node("g", { "class": "board__shade", fill: "#dbe8fb", "shape-rendering": "crispEdges" }));
    // A solution sheet shades a cell for each letter of its message: copies of one prepared cell
    // are made faster than new elements, which counts on the print page of a class set.
    var cell = o.shade ? node("rect", { width: 1, height: 1 }) : null;
    var rings = svg.appendChild(node("g", { "class": "board__rings" }));
    if (o.mask) {
      var edges = shapeEdges(o.mask);
      if (line > 0) svg.appendChild(node("path", { "class": "board__lines", d: edges.inner, stroke: "#c9d0e2", "stroke-width": line, fill: "none" }));
      svg.appendChild(node("path", {
        "class": "board__outline", d: edges.outline, stroke: "#0b1d49", "stroke-width": o.outline === undefined ? 0.06 : o.outline,
        fill: "none", "stroke-linecap": "square",
      }));
    } else if (line > 0) {
      // Every inner line of the grid in one path; the frame around the board is the caller's.
      var d = "";
      for (var k = 1; k < n; k++) d += "M" + k + " 0V" + n + "M0 " + k + "H" + n;
      svg.appendChild(node("path", { "class": "board__lines", d: d, stroke: "#c9d0e2", "stroke-width": line, fill: "none" }));
    }
    var letters = svg.appendChild(node("g", {
      "class": "board__letters", fill: "currentColor", "font-size": size, "font-weight": "bold", "text-anchor": "middle",
    }));
    if (o.font) letters.setAttribute("font-family", o.font);
    for (var r = 0; r < n; r++) {
      var text = node("text", { "class": "board__row", y: r + 0.5 + down });
      var xs = [];
      // The letters in the grid's order, each at its own cell, in runs of bright and of dim ones.
      var run = "", runDim = false;
      for (var c = 0; c < n; c++) {
        if (o.shade && o.shade(r, c)) {
          var shaded = shade.appendChild(cell.cloneNode(false));
          shaded.setAttribute("x", n - c - 1);
          shaded.setAttribute("y", r);
        }
        var dim = !!(o.dim && o.dim(r, c));
        if (dim !== runDim) {
          addRun(text, run, runDim);
          run = "";
          runDim = dim;
        }
        run += grid[r][c];
        if (grid[r][c] !== "") xs.push(n - c - 0.5);
      }
      addRun(text, run, runDim);
      text.setAttribute("x", xs.join(" "));
      letters.appendChild(text);
    }
    (o.rings || []).forEach(function (place) { placeRing(rings, n, place, RING_GOLD); });
    return svg;
  }

  // The edges of a shape's cells as two paths: those between two cells of the shape (inner) and
  // those between a cell of the shape and one outside it or the board's edge (outline). Each cell
  // adds its top and right-hand edges, and its bottom and left-hand ones where no cell of the shape
  // follows to add them.
  function shapeEdges(mask) {
    var n = mask.length;
    var on = function (r, c) { return r >= 0 && r < n && c >= 0 && c < n && mask[r][c] === "1"; };
    var inner = "", outline = "";
    for (var r = 0; r < n; r++) {
      for (var c = 0; c < n; c++) {
        var x = n - c - 1; // the cell's left edge; column c - 1 stands to its right
        if (on(r, c)) {
          var top = "M" + x + " " + r + "H" + (x + 1);
          var right = "M" + (x + 1) + " " + r + "V" + (r + 1);
          if (on(r - 1, c)) inner += top; else outline += top;
          if (on(r, c - 1)) inner += right; else outline += right;
          if (!on(r + 1, c)) outline += "M" + x + " " + (r + 1) + "H" + (x + 1);
          if (!on(r, c + 1)) outline += "M" + x + " " + r + "V" + (r + 1);
        }
      }
    }
    return { inner: inner, outline: outline };
  }

  function addRun(text, run, dim) {
    if (run === "") return;
    if (!dim) {
      text.appendChild(document.createTextNode(run));
      return;
    }
    var span = node("tspan", { "class": "dim", fill: "#a3abbd", "font-weight": "400" });
    span.textContent = run;
    text.appendChild(span);
  }

  // A ring of the given pens with its lines not yet placed; the sheet's gold one is made once and
  // copied for every word of every solution.
  var goldRing = null;
  function ringOf(pens) {
    if (pens !== RING_GOLD) return newRing(pens);
    return (goldRing || (goldRing = newRing(RING_GOLD))).cloneNode(true);
  }

  function newRing(pens) {
    var ring = node("g", { "class": "board__ring" });
    pens.forEach(function (pen) {
      ring.appendChild(node("line", { stroke: pen[0], "stroke-width": pen[1], "stroke-linecap": "round" }));
    });
    return ring;
  }

  function addRing(svg, place, pens) {
    return placeRing(svg.querySelector(".board__rings"), svg.viewBox.baseVal.width, place, pens);
  }

  function placeRing(rings, n, place, pens) {
    var last = place.n - 1;
    var from = centre(n, place.r, place.c);
    var to = centre(n, place.r + place.dr * last, place.c + place.dc * last);
    var ring = ringOf(pens || RING_GOLD);
    for (var line = ring.firstChild; line; line = line.nextSibling) {
      line.setAttribute("x1", from.x);
      line.setAttribute("y1", from.y);
      line.setAttribute("x2", to.x);
      line.setAttribute("y2", to.y);
    }
    return rings.appendChild(ring);
  }

  function cellAt(svg, clientX, clientY) {
    var n = svg.viewBox.baseVal.width;
    var box = svg.getBoundingClientRect();
    if (box.width === 0 || box.height === 0) return null;
    var c = Math.floor((box.right - clientX) / box.width * n);
    var r = Math.floor((clientY - box.top) / box.height * n);
    if (c < 0 || c >= n || r < 0 || r >= n) return null;
    return { r: r, c: c };
  }

  function letters(svg) {
    return Array.prototype.map.call(svg.querySelectorAll(".board__row"), function (row) {
      return Array.from(row.textContent);
    });
  }

  return { draw: draw, addRing: addRing, centre: centre, cellAt: cellAt, letters: letters, LETTER: LETTER, RING_GOLD: RING_GOLD };
})();
