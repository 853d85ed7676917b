// Draws one A4 sheet of a puzzle: the puzzle itself, or with answers true its solution.
// Both the studio preview and the print page call it, so they always look alike.
// Column 0 of the grid stands on the right, so Hebrew words read right to left.
// Every text goes in as plain text: titles, words and clues show exactly as typed.
//
// A record may carry a version's label (a mark in the sheet's top left corner, which a teacher
// finds at a glance when sorting a class's sheets), a hidden message (the cells no
// word covers spell it: the puzzle sheet asks for it on a line of blanks, the solution shades
// those cells and writes it out) and clues (listed, numbered, instead of the words; the solution
// pairs each clue with its answer). Large print (p.large) draws the letters 0.7 of a cell high in
// cells of up to 22 mm, and never under 12.2 mm: where a long list leaves less room the cell gives
// way down to 15.25 mm and its letter takes up to 0.8 of it. Its list is 16 pt. With hideLevel the
// puzzle sheet leaves the level out and the solution names it; with pointedWords the word list and
// the clue answers show the words with their points, while the grid holds the letters alone. With
// nameLine the puzzle sheet has a line for the pupil's name and class under its title.
import { board } from "./board.js";
import { RULES } from "../rules.js";

export function drawSheet(p, answers, emblem, credit) {
  var LEVELS = RULES.levels;
  var grid = p.grid || [];
  var words = p.words || [];
  var places = p.places || [];
  var n = grid.length;
  var withList = !answers && !!p.showList;
  var level = Object.prototype.hasOwnProperty.call(LEVELS, p.level) ? LEVELS[p.level] : "";
  var title = p.title ? p.title : "תפזורת";
  var label = typeof p.label === "string" && p.label !== "" ? p.label : null;
  var message = typeof p.message === "string" && p.message !== "" ? p.message : null;
  var clues = Array.isArray(p.clues) ? p.clues : null;
  var hideLevel = p.hideLevel === true;
  var nameLine = !answers && p.nameLine === true;
  var listed = Array.isArray(p.pointedWords) && p.pointedWords.length === words.length ? p.pointedWords : words;
  var large = p.large === true;
  var LARGE_LETTER = 0.7;
  // 12 mm with a little to spare, which the PDF's rounding never takes away.
  var LARGE_MM = 12.2;
  var cols = words.length > 24 ? 5 : words.length >= 7 ? 4 : 3;

  function el(tag, cls, text) {
    var e = document.createElement(tag);
    if (cls) e.className = cls;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  // A text that may run either way, kept apart from what stands around it. It is a span of text
  // to a reader, not an element of its own: a tagged PDF would give it a tag of its own.
  function isolated(text, cls) {
    var b = el("bdi", cls || "", text);
    b.setAttribute("role", "none");
    if (isEmoji(text)) b.classList.add("sheet__emoji");
    return b;
  }

  // A clue made of pictures alone (emoji, their joiners, skin tones and keycaps) is drawn large.
  function isEmoji(text) {
    return /\p{Extended_Pictographic}|\p{Regional_Indicator}/u.test(text) &&
      /^(?:\p{Extended_Pictographic}|\p{Regional_Indicator}|\p{Emoji_Modifier}|[\u200D\uFE0F\u20E3\s]|[\u{E0020}-\u{E007F}])+$/u.test(text);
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

  // The subtitle: the count of words and the level, which a sheet for pupils may leave to the
  // solution; on the solution what marks the words.
  function subtitle() {
    if (answers) return el("p", "sheet__sub", "המילים מסומנות במסגרת זהב" + (hideLevel ? " · רמה " + level : ""));
    return el("p", "sheet__sub", "מצאו את " + words.length + " המילים המסתתרות" + (hideLevel ? "" : " · רמה " + level));
  }

  // The version's label in the top left corner, away from a staple in the top right: "גרסה ב׳",
  // or in a set of the three levels, whose labels are the levels' names, "רמה קלה". A label of
  // more than three letters is set smaller, to keep clear of the title.
  function versionMark() {
    var mark = el("div", "sheet__mark");
    mark.appendChild(el("span", "sheet__mark-kind", label === level ? "רמה" : "גרסה"));
    var name = isolated(label, "sheet__mark-label");
    if (Array.from(label).length > 3) name.classList.add("sheet__mark-label--long");
    mark.appendChild(name);
    return mark;
  }

  // Entry i of the clue list: the clue of words[i], the word itself when it has none.
  function clueAt(i) {
    return i < clues.length ? String(clues[i]).trim() : words[i];
  }

  // The same as the list shows it: a word in place of its clue with its points.
  function shownClueAt(i) {
    return i < clues.length ? clueAt(i) : listed[i];
  }

  // The fewest rows in at most `most` columns, and then the fewest columns that keep them, so that
  // the last row is as full as the others can make it: four clues go two and two, not three and one.
  function balanced(most, count) {
    var rows = Math.max(1, Math.ceil(count / most));
    return Math.max(1, Math.ceil(count / rows));
  }

  function clueCount() {
    return Math.max(words.length, clues.length);
  }

  // Long clues take fewer, wider columns; a picture counts as a short clue.
  function clueColumns() {
    var longest = 0;
    for (var i = 0; i < clueCount(); i++) {
      var clue = clueAt(i);
      longest = Math.max(longest, isEmoji(clue) ? 2 : Array.from(clue).length);
    }
    return balanced(longest > 16 ? 2 : longest > 9 ? 3 : cols, clueCount());
  }

  function wordList() {
    var list = el("div", "sheet__list");
    list.style.setProperty("--cols", cols);
    listed.forEach(function (word) { list.appendChild(el("span", "", word)); });
    return list;
  }

  // A clue's number and the dash before its answer mark the order and the pairing to the eye; a
  // reader, and the tagged PDF, take the clues and answers alone, which saves the PDF two tags a
  // clue.
  function hidden(text, cls) {
    var span = el("span", cls, text);
    span.setAttribute("aria-hidden", "true");
    return span;
  }

  function number(i) {
    return hidden(i + 1 + ".", "sheet__num");
  }

  // "1. dog", in the teacher's order.
  function clueList() {
    var list = el("div", "sheet__list sheet__list--clues");
    list.style.setProperty("--cols", clueColumns());
    for (var i = 0; i < clueCount(); i++) {
      var item = el("span");
      item.appendChild(number(i));
      item.appendChild(isolated(shownClueAt(i)));
      list.appendChild(item);
    }
    return list;
  }

  // "1. dog — כלב"; a clue without a word stands alone, and so does a word without a clue.
  function cluePairs() {
    var pairs = el("div", "sheet__pairs");
    var longest = 0;
    for (var i = 0; i < clueCount(); i++) {
      var item = el("span");
      item.appendChild(number(i));
      item.appendChild(isolated(shownClueAt(i)));
      if (i < clues.length && i < words.length) {
        item.appendChild(hidden(" \u2014 "));
        item.appendChild(isolated(listed[i], "sheet__answer"));
      }
      // Measured without the points, which take no room of their own.
      var text = i + 1 + "." + clueAt(i) + (i < clues.length && i < words.length ? " \u2014 " + words[i] : "");
      longest = Math.max(longest, Array.from(text).length);
      pairs.appendChild(item);
    }
    pairs.style.setProperty("--cols", balanced(longest > 24 ? 2 : 3, clueCount()));
    return pairs;
  }

  // The line to write the message on: a blank per Hebrew letter, grouped as its words are.
  function messageBlanks() {
    var line = el("div", "sheet__blanks");
    var total = (message.match(/[\u05D0-\u05EA]/g) || []).length;
    if (total > 48) line.classList.add("sheet__blanks--many");
    message.split(/\s+/).forEach(function (part) {
      var k = (part.match(/[\u05D0-\u05EA]/g) || []).length;
      if (k === 0) return;
      var group = el("span", "sheet__group");
      for (var i = 0; i < k; i++) group.appendChild(el("span", "sheet__blank"));
      line.appendChild(group);
    });
    return line;
  }

  var sheet = el("div", large ? "sheet sheet--large" : "sheet");
  sheet.appendChild(el("div", "sheet__frame"));
  if (label !== null) {
    sheet.classList.add("sheet--labelled");
    sheet.appendChild(versionMark());
  }
  var heading = el("h1", "sheet__title", answers ? "פתרון: " + title : title);
  sheet.appendChild(heading);
  if (nameLine) sheet.appendChild(el("p", "sheet__name", "שם: ______________  כיתה: ________"));
  sheet.appendChild(subtitle());

  // One flag a cell, row by row: asked once for every cell of every sheet of a set.
  var covered = new Uint8Array(n * n);
  places.forEach(function (w) {
    for (var k = 0; k < w.n; k++) {
      var r = w.r + k * w.dr, c = w.c + k * w.dc;
      if (r >= 0 && r < n && c >= 0 && c < n) covered[r * n + c] = 1;
    }
  });
  function free(r, c) {
    return !covered[r * n + c] && (!p.mask || p.mask[r][c] === "1");
  }

  // A message shorter than the free cells takes the first of them, in reading order, and filler the
  // rest: the puzzle sheet says how long it is, so that pupils know where it ends, and the solution
  // shades its cells only.
  var messageLength = message === null ? 0 : (message.match(/[\u05D0-\u05EA]/g) || []).length;
  var inMessage = new Uint8Array(n * n);
  var freeCount = 0;
  for (var fr = 0; fr < n; fr++) {
    for (var fc = 0; fc < n; fc++) {
      if (!free(fr, fc)) continue;
      if (freeCount < messageLength) inMessage[fr * n + fc] = 1;
      freeCount++;
    }
  }
  var shortMessage = messageLength > 0 && messageLength < freeCount;

  var box = el("div", "sheet__grid");
  sheet.appendChild(box);
  if (withList) {
    sheet.appendChild(clues ? clueList() : wordList());
  } else if (!answers) {
    sheet.appendChild(el("p", "sheet__hide", "בתפזורת מסתתרות " + words.length + " מילים. בהצלחה!"));
  }
  if (message !== null && !answers) {
    sheet.appendChild(el("p", "sheet__ask", shortMessage
      ? "מצאתם את כל המילים? האותיות הראשונות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט (המסר הנסתר: " +
        (messageLength === 1 ? "אות אחת" : messageLength + " אותיות") + "):"
      : "מצאתם את כל המילים? האותיות שנשארו, מימין לשמאל ומלמעלה למטה, יוצרות משפט:"));
    sheet.appendChild(messageBlanks());
  }
  if (message !== null && answers) {
    var secret = el("p", "sheet__secret", "המשפט הנסתר: ");
    secret.appendChild(el("bdi", "", message));
    sheet.appendChild(secret);
  }
  if (clues && answers) sheet.appendChild(cluePairs());
  // The credit line repeats on every page, as a printed page's running footer does: a reader of
  // the tagged PDF skips it.
  var foot = el("div", "sheet__foot");
  foot.setAttribute("aria-hidden", "true");
  var img = el("img");
  img.alt = "";
  img.src = emblem;
  foot.appendChild(img);
  foot.appendChild(creditLine(credit));
  sheet.appendChild(foot);

  // The cell side s: up to 15 mm, 178 mm across the grid, and 172 mm down it beside the word
  // list or 200 mm without it; less when a title of several lines, a long list, the message's
  // lines or the clue pairs leave less room above the footer. That room is measured on the sheet
  // with its grid still empty, so the grid is drawn once at its final size. It depends on the texts
  // around the grid, not on its letters nor on a version's label (a few letters on a line with room
  // to spare): it is measured once for the sheets that show the same texts, as a set's versions
  // do, and kept with drawSheet.
  var wanted = large ? Math.min(22, 178 / n) : Math.min(15, 178 / n, (withList ? 172 : 200) / n);
  var kind = JSON.stringify([answers, n, title, level, words.length, message, shownList(), large, label !== null,
    hideLevel, nameLine, shortMessage]);
  var rooms = drawSheet.rooms || (drawSheet.rooms = { count: 0, of: {} });
  var known = rooms.of[kind];
  if (!known) {
    var titleSize = fitTitle();
    var room = roomForGrid();
    // Long clues and a long message would squeeze the grid: their text shrinks in steps of a tenth,
    // down to half, to the largest size at which the grid has its full size or at least 120 mm.
    // The room only grows as the text shrinks, so halving the steps finds that size in three
    // layouts of the sheet rather than five.
    var fit = 1;
    var enough = Math.min(wanted * n, 120);
    if ((clues || message !== null) && !large && room < enough) {
      var measured = {};
      var roomAt = function (tenths) {
        if (!(tenths in measured)) {
          sheet.style.setProperty("--fit", tenths / 10);
          measured[tenths] = roomForGrid();
        }
        return measured[tenths];
      };
      var low = 5, high = 9, best = 5;
      while (low <= high) {
        var middle = (low + high) >> 1;
        if (roomAt(middle) >= enough) {
          best = middle;
          low = middle + 1;
        } else {
          high = middle - 1;
        }
      }
      room = roomAt(best);
      fit = best / 10;
      sheet.style.setProperty("--fit", fit);
    }
    // Kept for the kinds of a few sets at most: a preview's edits each make a kind of their own.
    if (rooms.count >= 64) {
      rooms.count = 0;
      rooms.of = {};
    }
    known = rooms.of[kind] = { room: room, fit: fit, titleSize: titleSize };
    rooms.count++;
  } else {
    if (known.fit !== 1) sheet.style.setProperty("--fit", known.fit);
    if (known.titleSize !== null) heading.style.fontSize = known.titleSize;
  }
  var s = Math.min(wanted, known.room / n);
  if (large) s = Math.max(s, LARGE_MM / 0.8);

  // The texts of the list the sheet shows, which the room depends on: the words or the clues
  // beside the puzzle, the clues paired with their words beside the solution.
  function shownList() {
    if (answers) return clues ? [clues, words] : null;
    if (!withList) return null;
    return clues ? Array.from({ length: clueCount() }, function (_, i) { return clueAt(i); }) : words;
  }

  // Millimetres between the empty grid and the footer, less 3 mm of clearance: the sheet is laid
  // out out of sight for this one reading and taken out again.
  // A heading that "פתרון: " or the version's mark pushes onto a second line, while the title alone
  // keeps to one on a sheet without them, takes the size at which it keeps to one line (down to
  // two thirds); a title longer than a line wraps as it does on every sheet. The size, or null for
  // the sheet's own.
  function fitTitle() {
    if (!answers && label === null) return null;
    var shelf = el("div");
    shelf.style.cssText = "position:absolute;top:0;left:0;visibility:hidden;pointer-events:none";
    shelf.appendChild(sheet);
    document.body.appendChild(shelf);
    var mm = sheet.offsetWidth / 210;
    var probe = el("span", "", title);
    probe.style.whiteSpace = "nowrap";
    heading.appendChild(probe);
    var alone = probe.getBoundingClientRect().width;
    probe.textContent = heading.firstChild.textContent;
    var whole = probe.getBoundingClientRect().width;
    var room = heading.clientWidth;
    probe.remove();
    shelf.remove();
    sheet.remove();
    if (alone > 170 * mm || whole <= room) return null;
    var size = 13 * Math.max(2 / 3, (room / whole) * 0.98) + "mm";
    heading.style.fontSize = size;
    return size;
  }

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

  // The solution rings every word; with a message its cells are shaded and, since every letter
  // then counts, none is dimmed, but for the filler after a short one.
  var drawn = board.draw(grid, {
    // The sheet's faces (.sheet in the sheet style).
    font: 'Arial, "Segoe UI", "Noto Sans Hebrew", "DejaVu Sans", sans-serif',
    line: 0.2 / s,
    rings: answers ? places : [],
    shade: answers && message !== null ? (shortMessage ? function (r, c) { return inMessage[r * n + c] === 1; } : free) : null,
    dim: answers && message === null ? free
      : answers && shortMessage ? function (r, c) { return free(r, c) && inMessage[r * n + c] === 0; } : null,
    mask: p.mask || null,
    outline: 0.6 / s,
    letter: large ? Math.max(LARGE_LETTER, LARGE_MM / s) : undefined,
  });
  // A shape is outlined by the board; the square's frame is the box's border.
  if (p.mask) box.classList.add("sheet__grid--shaped");
  // One picture to a reader (and one tag in the PDF, not two per row); its letters stay text.
  drawn.setAttribute("role", "img");
  drawn.setAttribute("aria-label", (answers ? "לוח הפתרון, " : "לוח התפזורת, ") + n + " על " + n);
  drawn.style.width = drawn.style.height = n * s + "mm";
  box.appendChild(drawn);
  return sheet;
}
