// The pupil's name line as a paragraph, and the room it takes.
#include "docx/name_line.h"

#include "docx/geometry.h"
#include "docx/markup.h"

namespace velorin {

std::string nameLine(const Puzzle& p, bool solution, int size, int after) {
  if (!showsNameLine(p, solution)) return "";
  return paragraph(after, "center", run(kNameLineText, size, false, geometry::kNavy));
}

int nameLineHeight(const Puzzle& p, bool solution, int size, int after, int percent) {
  return showsNameLine(p, solution) ? geometry::lineHeight(size, percent) + after : 0;
}

}  // namespace velorin
