// The main part of the Word document: every version's puzzle page and, when
// asked for, its solution page.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "docx/sheet.h"
#include "record/puzzle.h"

namespace velorin {

// The title as the puzzle page's heading shows it: "תפזורת" when empty.
std::string pageTitle(const Puzzle& p);

// A page's heading: the title, or "פתרון: " and the title.
std::string heading(const Puzzle& p, bool solution);

// The heading's size in half-points, where a page sets it at `size` in
// `width` twips: a solution's heading whose title alone takes one line, but
// which "פתרון: " pushes onto a second, is set at the largest smaller size
// (down to two thirds) at which it keeps to one line; every other heading at
// `size`.
int headingSize(const Puzzle& p, bool solution, int size, int width);

// A page's subtitle: the count of words and the level, or what the solution
// page marks. A puzzle page that hides the level leaves it to the solution
// page, whose subtitle then ends with it.
std::string subtitle(const Puzzle& p, bool solution);

// Whether the version has a label (one that is not empty), and the word
// that its mark sets before it: "רמה" when it is the level's name, else
// "גרסה".
bool hasLabel(const Puzzle& p);
std::string markKind(const Puzzle& p);

// The whole text of word/document.xml for the versions of a set, in their
// order (see sheetsOf): A4 portrait, right to left, with the footer of the
// package on every page; each page's body is its heading, subtitle, grid and,
// on the puzzle page only, the word list or its sentence. It is handed to
// `put` in pieces of about a page, so that the whole never has to be held at
// once. One version gives the single puzzle's text. Versions with
// a perPage go two or four to a page (cut_pages.h); two to a page, the
// pages lie on their side.
void writeDocumentXML(std::span<const Puzzle> versions, const std::function<void(std::string_view)>& put);

// The same, one to a page, from the versions' sheets already laid out
// (laidOutSheets); with perPage, the versions alone.
void writeDocumentXML(std::span<const Puzzle> versions, std::span<const LaidOutSheet> sheets,
                      const std::function<void(std::string_view)>& put);

}  // namespace velorin
