// Draws one A4 sheet of a puzzle: the puzzle itself, or with answers true its solution.
// Both the studio preview and the print page call it, so they always look alike.
// Column 0 of the grid stands on the right, so Hebrew words read right to left.
// Every text goes in as plain text: titles and words show exactly as typed.
function drawSheet(p, answers, emblem, credit) {
  var SVG = "http://www.w3.org/2000/svg";
  var LEVELS = { easy: "קלה", medium: "בינונית", hard: "קשה" };
  var grid = p.grid || [];
  var words = p.words || [];
  var places = p.places || [];
  var n = grid.length;
  var withList = !answers && !!p.showList;
  var level = Object.prototype.hasOwnProperty.call(LEVELS, p.level) ? LEVELS[p.level] : "";
  var title = p.title ? p.title : "תפזורת";
  var cols = words.length > 24 ? 5 : words.length >= 7 ? 4 : 3;

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // The web address at the end of the credit runs left to right; isolated, its slashes
  // and the quotes around the maker's name stay where a reader expects them.
  function creditLine(text) {
    var span = el("span");
    var m = /^([\s\S]*\s)(\S+)$/.exec(text);
    if (!m) {
      span.textContent = text;
      return span;
    }
    span.appendChild(document.createTextNode(m[1]));
    var address = el("bdi", "", m[2]);
    address.dir = "ltr";
    span.appendChild(address);
    return span;
  }

  var sheet = el("div", "sheet");
  sheet.appendChild(el("div", "sheet__frame"));
  sheet.appendChild(el("h1", "sheet__title", answers ? "פתרון: " + title : title));
  sheet.appendChild(el("p", "sheet__sub", answers
    ? "המילים מסומנות במסגרת זהב"
    : "מצאו את " + words.length + " המילים המסתתרות · רמה " + level));

  var box = el("div", "sheet__grid");
  sheet.appendChild(box);
  if (withList) {
    var list = el("div", "sheet__list");
    list.style.setProperty("--cols", cols);
    words.forEach(function (word) { list.appendChild(el("span", "", word)); });
    sheet.appendChild(list);
  } else if (!answers) {
    sheet.appendChild(el("p", "sheet__hide", "בתפזורת מסתתרות " + words.length + " מילים. בהצלחה!"));
  }
  var foot = el("div", "sheet__foot");
  var img = el("img");
  img.alt = "";
  img.src = emblem;
  foot.appendChild(img);
  foot.appendChild(creditLine(credit));
  sheet.appendChild(foot);

  // The cell side s: up to 15 mm, 178 mm across the grid, and 172 mm down it beside the word
  // list or 200 mm without it; less when a title of several lines or a long list leaves less
  // room above the footer. That room is measured once, on the sheet with its grid still empty,
  // so the grid is drawn once at its final size.
  var s = Math.min(15, 178 / n, (withList ? 172 : 200) / n, roomForGrid() / n);

  // Millimetres between the empty grid and the footer, less 3 mm of clearance: the sheet is laid
  // out out of sight for this one reading and taken out again.
  function roomForGrid() {
    var shelf = el("div");
    shelf.style.cssText = "position:absolute;top:0;left:0;visibility:hidden;pointer-events:none";
    shelf.appendChild(sheet);
    document.body.appendChild(shelf);
    var last = foot.previousElementSibling;
    var room = foot.offsetTop - (last.offsetTop + last.offsetHeight);
    var mm = sheet.offsetWidth / 210;
    shelf.remove();
    sheet.remove();
    return Math.max(10, room / mm - 3);
  }

  box.style.gridTemplateColumns = "repeat(" + n + ", " + s + "mm)";
  box.style.gridAutoRows = s + "mm";

  var covered = {};
  if (answers) {
    var svg = document.createElementNS(SVG, "svg");
    svg.setAttribute("viewBox", "0 0 " + n + " " + n);
    svg.setAttribute("preserveAspectRatio", "none");
    places.forEach(function (w) {
      var last = w.n - 1;
      var x1 = n - w.c - 0.5, y1 = w.r + 0.5;
      var x2 = n - (w.c + w.dc * last) - 0.5, y2 = w.r + w.dr * last + 0.5;
      // A dark gold stroke under a slightly narrower pale one leaves a gold ring.
      [["#d9a634", 0.8], ["#fdf1c9", 0.66]].forEach(function (pen) {
        var line = document.createElementNS(SVG, "line");
        line.setAttribute("x1", x1);
        line.setAttribute("y1", y1);
        line.setAttribute("x2", x2);
        line.setAttribute("y2", y2);
        line.setAttribute("stroke", pen[0]);
        line.setAttribute("stroke-width", pen[1]);
        line.setAttribute("stroke-linecap", "round");
        svg.appendChild(line);
      });
      for (var k = 0; k <= last; k++) covered[(w.r + k * w.dr) + "," + (w.c + k * w.dc)] = true;
    });
    box.appendChild(svg);
  }

  var letterSize = (s * 0.56).toFixed(2) + "mm";
  for (var r = 0; r < n; r++) {
    for (var c = 0; c < n; c++) {
      var cell = el("span", "sheet__cell", grid[r][c]);
      cell.style.fontSize = letterSize;
      if (c === n - 1) cell.classList.add("end-c");
      if (r === n - 1) cell.classList.add("end-r");
      if (answers && !covered[r + "," + c]) cell.classList.add("dim");
      box.appendChild(cell);
    }
  }
  return sheet;
}
