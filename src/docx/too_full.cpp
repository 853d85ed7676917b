// Judging whether every sheet fits, and naming what to shorten when one does not.
#include "docx/too_full.h"

#include "docx/geometry.h"
#include "docx/message.h"
#include "docx/page_text.h"
#include "docx/sheet.h"

namespace velorin {
namespace {

using namespace geometry;

// The part of the sheet that takes the most height at the sizes its layout chose.
std::string tallestPart(const Sheet& sheet, const SheetLayout& layout) {
  const Puzzle& p = *sheet.puzzle;
  const PageText text = sheetText(sheet, layout.clues, layout.textSize, layout.listSize);
  const int title = text.titleLines * lineHeight(52, kSafeLinePercent);
  int list = 0, message = 0;
  if (layout.clues.size > 0) list = lineHeight(layout.clues.sizedLines, kSafeLinePercent);
  else if (text.wordList && text.showList) list = text.listLines * lineHeight(listSize(text.large), kSafeLinePercent);
  if (hasMessage(p)) {
    const MessageRoom room =
        sheet.solution ? messageAnswerRoom(p, layout.textSize) : messageBlockRoom(p, layout.textSize);
    message = lineHeight(room.sizedLines, kSafeLinePercent);
  }
  if (title >= list && title >= message) return "את הכותרת";
  if (message > list) return "את המשפט הנסתר";
  return layout.clues.size > 0 ? "את הרמזים" : "את רשימת המילים";
}

}  // namespace

std::optional<std::string> tooFullNote(std::span<const Puzzle> versions) {
  if (!onePerPage(versions)) return std::nullopt;
  return tooFullNote(laidOutSheets(versions));
}

std::optional<std::string> tooFullNote(std::span<const LaidOutSheet> sheets) {
  for (const auto& [sheet, layout] : sheets) {
    if (layout.fits) continue;
    return "הדף עמוס מדי ולא ייכנס לעמוד אחד ב־Word, גם באותיות הקטנות ביותר. קצרו " +
           tallestPart(sheet, layout) + " או בחרו לוח קטן יותר.";
  }
  return std::nullopt;
}

}  // namespace velorin
