// The letter grid as a table of square cells.
#include "docx/grid_table.h"

#include <optional>
#include <string_view>
#include <vector>

#include "docx/geometry.h"
#include "docx/markup.h"
#include "docx/message.h"
#include "docx/xml_text.h"

namespace velorin {
namespace {

using namespace geometry;

std::vector<std::vector<bool>> answerMarks(const Puzzle& p, size_t n) {
  std::vector<std::vector<bool>> marks(n, std::vector<bool>(n, false));
  if (!p.places) return marks;
  for (const Place& pl : *p.places) {
    for (int64_t k = 0; k < pl.n; ++k) {
      marks[pl.r + k * pl.dr][pl.c + k * pl.dc] = true;
    }
  }
  return marks;
}

// A cell's markup before and after its letter, for one look of the cell. A grid holds up to
// 625 cells a page, so the markup is made once per look (by the same run and paragraph as any
// other text) and only the letter is written per cell. A cell of a shaped board carries its
// own borders between `open` and `before`.
struct CellMarkup {
  std::string open, before, after;
};

// `fill` is the cell's shading colour, or null for none.
CellMarkup cellMarkup(const std::string& side, int size, bool bold, const char* colour, const char* fill) {
  static constexpr std::string_view kLetter = "{letter}";  // passes the escaping unchanged
  std::string cell;
  if (fill) cell += std::string(R"(<w:shd w:val="clear" w:color="auto" w:fill=")") + fill + R"("/>)";
  cell += R"(<w:vAlign w:val="center"/></w:tcPr>)";
  cell += paragraph(0, "center", run(kLetter, size, bold, colour));
  cell += "</w:tc>";
  const size_t at = cell.find(kLetter);
  return {R"(<w:tc><w:tcPr><w:tcW w:w=")" + side + R"(" w:type="dxa"/>)", cell.substr(0, at),
          cell.substr(at + kLetter.size())};
}

// The borders of a shaped board's cells: the shape's outline navy, as the square's frame is,
// and the lines between its cells grey blue. A cell outside the shape has no letter and no
// line of its own, but it repeats the outline on its sides that face the shape: LibreOffice
// takes the line between two cells of a row from the one drawn on its right. In a
// right-to-left table a cell's "left" is its leading edge, drawn on the right: the side of
// column c - 1.
class ShapeBorders {
 public:
  ShapeBorders(const Puzzle& p, const std::string& side) : p_(p), n_(p.grid.size()) {
    const std::string open = R"(<w:tc><w:tcPr><w:tcW w:w=")" + side + R"(" w:type="dxa"/><w:tcBorders>)";
    const std::string blank =
        R"(</w:tcBorders><w:vAlign w:val="center"/></w:tcPr>)" + paragraph(0, "center", "") + "</w:tc>";
    for (int k = 0; k < 16; ++k) {
      inside_[k] = "<w:tcBorders>" + line("top", k & 1) + line("left", k & 2) + line("bottom", k & 4) +
                   line("right", k & 8) + "</w:tcBorders>";
      outside_[k] = open + facing("top", k & 1) + facing("left", k & 2) + facing("bottom", k & 4) +
                    facing("right", k & 8) + blank;
    }
  }
  // The borders of a cell of the shape, for its tcPr.
  const std::string& inside(size_t r, size_t c) const { return inside_[sides(r, c, false)]; }
  // A whole cell outside the shape.
  const std::string& outside(size_t r, size_t c) const { return outside_[sides(r, c, true)]; }

 private:
  static std::string line(const char* name, bool outline) {
    return outline ? border(name, 12, kNavy) : border(name, 4, kGreyBlue);
  }
  static std::string facing(const char* name, bool shape) {
    return shape ? border(name, 12, kNavy) : std::string("<w:") + name + R"( w:val="nil"/>)";
  }
  // Which of the four neighbours (top, leading, bottom, trailing) are on the shape, or with
  // `on` false, off it; one past the board's edge is off it.
  int sides(size_t r, size_t c, bool on) const {
    return is(r - 1, c, on) | is(r, c - 1, on) << 1 | is(r + 1, c, on) << 2 | is(r, c + 1, on) << 3;
  }
  int is(size_t r, size_t c, bool on) const {  // below 0 wraps round past n - 1
    const bool shape = r < n_ && c < n_ && onShape(p_, r, c);
    return shape == on ? 1 : 0;
  }
  const Puzzle& p_;
  size_t n_;
  std::string inside_[16], outside_[16];
};

}  // namespace

void appendGridTable(std::string& out, const Puzzle& p, bool solution, int w) {
  const size_t n = p.grid.size();
  const int size = letterSize(w, isLarge(p));
  const std::string side = std::to_string(w);
  const auto marks = answerMarks(p, n);

  // Puzzle page: bold navy. Solution page: answers shaded, bold navy; the rest grey, or, when
  // they spell a hidden message, navy on a soft blue.
  const CellMarkup plain = cellMarkup(side, size, true, kNavy, nullptr);
  const CellMarkup answer = cellMarkup(side, size, true, kNavy, kPaleGold);
  const CellMarkup other = hasMessage(p) ? cellMarkup(side, size, false, kNavy, kSoftBlue)
                                         : cellMarkup(side, size, false, kGrey, nullptr);
  // A message shorter than the free cells shades only its own, the first of them; the filler
  // after it is grey like any other letter.
  const bool onlyFirst = solution && shortMessage(p);
  const CellMarkup filler = onlyFirst ? cellMarkup(side, size, false, kGrey, nullptr) : CellMarkup{};
  int messageLeft = onlyFirst ? messageLength(p) : 0;
  const std::string rowStart =
      R"(<w:tr><w:trPr><w:trHeight w:val=")" + side + R"(" w:hRule="exact"/><w:jc w:val="center"/></w:trPr>)";

  out.reserve(out.size() + n * (rowStart.size() + 6) +
              n * n * (answer.open.size() + answer.before.size() + answer.after.size() + (p.mask ? 220 : 4)) + 1024);
  // A shaped board draws its lines cell by cell, so that none stands outside the shape.
  const bool shaped = p.mask.has_value();
  out += tableStart();
  if (shaped) {
    for (const char* name : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
      out += std::string("<w:") + name + R"( w:val="nil"/>)";
    }
  } else {
    out += border("top", 12, kNavy);
    out += border("left", 12, kNavy);
    out += border("bottom", 12, kNavy);
    out += border("right", 12, kNavy);
    out += border("insideH", 4, kGreyBlue);
    out += border("insideV", 4, kGreyBlue);
  }
  out += R"(</w:tblBorders><w:tblCellMar><w:left w:w="0" w:type="dxa"/><w:right w:w="0" w:type="dxa"/></w:tblCellMar></w:tblPr><w:tblGrid>)";
  for (size_t c = 0; c < n; ++c) out += R"(<w:gridCol w:w=")" + side + R"("/>)";
  out += "</w:tblGrid>";

  const std::optional<ShapeBorders> borders = shaped ? std::optional<ShapeBorders>(std::in_place, p, side) : std::nullopt;
  for (size_t r = 0; r < n; ++r) {
    out += rowStart;
    for (size_t c = 0; c < n; ++c) {
      if (!onShape(p, r, c)) {
        out += borders->outside(r, c);
        continue;
      }
      const bool inMessage = !onlyFirst || marks[r][c] || messageLeft-- > 0;
      const CellMarkup& cell = !solution ? plain : marks[r][c] ? answer : inMessage ? other : filler;
      out += cell.open;
      if (borders) out += borders->inside(r, c);
      out += cell.before;
      appendEscaped(out, p.grid[r][c]);
      out += cell.after;
    }
    out += "</w:tr>";
  }
  out += "</w:tbl>";
}

}  // namespace velorin
