// Picture clues in LibreOffice on Linux. The Word document names Windows' emoji
// face; without it LibreOffice takes the colour emoji face, whose bitmaps its PDF
// export leaves out. The package's fontconfig rule gives it an outline face
// instead: the pictures are in the PDF's text, in that face, and drawn, and
// a sheet full of them, its lines taller in that face, still fits its page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "docx/sheet.h"
#include "fixtures_posix.h"
#include "full_records.h"
#include "record/file_name.h"

namespace velorin {
namespace {

using fixtures::have;
using fixtures::output;
using fixtures::TempDir;

// Pictures of the word banks: animals, fruit, transport, weather (with its
// emoji presentation selector), sport, clothes, the sea.
const std::vector<std::string> kPictures = {"🐕", "🍎", "🚗", "☀️", "⚽", "👕", "🌊", "🦁"};

// The picture without the variation selector that asks for its emoji form.
std::string base(const std::string& picture) {
  const std::string selector = "\uFE0F";
  return picture.ends_with(selector) ? picture.substr(0, picture.size() - selector.size()) : picture;
}

// A puzzle whose every clue is one picture.
Puzzle withPictures() {
  Puzzle p = fixtures::puzzle(12, static_cast<int>(kPictures.size()), true, false);
  p.clues = kPictures;
  return p;
}

// The faces the PDF embeds, without their subset prefixes ("ABCDEF+").
std::vector<std::string> faces(const std::filesystem::path& pdf) {
  static const std::regex line(R"(^(?:[A-Z]{6}\+)?(\S+)\s)");
  std::istringstream lines(output("pdffonts '" + pdf.string() + "'"));
  std::vector<std::string> out;
  int row = 0;
  for (std::string l; std::getline(lines, l); ++row) {
    std::smatch m;
    if (row >= 2 && std::regex_search(l, m, line)) out.push_back(m[1]);
  }
  return out;
}

bool has(const std::vector<std::string>& faces, const std::string& face) {
  return std::find(faces.begin(), faces.end(), face) != faces.end();
}

// A word of page 1 and its box, in points.
struct Box {
  std::string text;
  double x0, y0, x1, y1;
};

std::vector<Box> words(const std::filesystem::path& pdf) {
  static const std::regex word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  const std::string layout = output("pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' -");
  std::vector<Box> out;
  for (std::sregex_iterator it(layout.begin(), layout.end(), word), end; it != end; ++it) {
    out.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return out;
}

// The share of dark pixels inside a box of page 1, drawn at 2 pixels a point.
class Page {
 public:
  explicit Page(const std::filesystem::path& pdf) {
    const std::string base = pdf.string() + "-page";
    output("pdftoppm -r 144 -gray -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + base + "'");
    std::ifstream file(base + ".pgm", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    static const std::regex header("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s");
    std::smatch m;
    if (!std::regex_search(bytes, m, header)) return;
    width_ = std::stoi(m[1]);
    height_ = std::stoi(m[2]);
    grey_ = bytes.substr(m[0].length());
  }

  double ink(const Box& box) const {
    int dark = 0, all = 0;
    for (int y = static_cast<int>(box.y0 * 2); y < static_cast<int>(box.y1 * 2) && y < height_; ++y) {
      for (int x = static_cast<int>(box.x0 * 2); x < static_cast<int>(box.x1 * 2) && x < width_; ++x) {
        ++all;
        dark += static_cast<unsigned char>(grey_[static_cast<size_t>(y) * width_ + x]) < 128;
      }
    }
    return all ? static_cast<double>(dark) / all : 0;
  }

 private:
  int width_ = 0, height_ = 0;
  std::string grey_;
};

TEST(LibreOfficeTest, PictureCluesDrawInAnOutlineFaceUnderThePackagesFontRule) {
  if (!have("soffice") || !have("pdffonts") || !have("pdftotext") || !have("pdftoppm")) {
    GTEST_SKIP() << "needs LibreOffice and poppler-utils (scripts/setup.sh --test)";
  }
  TempDir dir;
  const Puzzle p = withPictures();
  ASSERT_EQ(p.valid(), "");
  const DocxResult docx = buildDocx(p, fileName(p.title));
  ASSERT_FALSE(docx.error) << *docx.error;
  dir.write("with-rule.docx", docx.bytes);
  dir.write("without-rule.docx", docx.bytes);
  // The fullest sheet of pictures: 40 clues of three each beside a 15 by 15 board.
  fixtures::Fullness most;
  most.n = 15;
  most.words = most.clues = 40;
  most.clueLength = 3;
  most.clueScript = fixtures::Script::emoji;
  const PuzzleSet full = fixtures::fullRecord(most);
  const DocxResult fullDocx = buildDocx(full, fileName(full));
  ASSERT_FALSE(fullDocx.error) << *fullDocx.error;
  dir.write("full.docx", fullDocx.bytes);

  // The system's configuration with the rule that the package links into /etc/fonts/conf.d,
  // read ahead of the system's emoji aliases as its number places it there.
  const auto config = dir.write("fonts.conf", R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">)" VELORIN_SOURCE R"(/packaging/30-velorin-outline-emoji.conf</include>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
</fontconfig>
)");
  fixtures::convertToPdf(dir, {"with-rule", "full"}, "FONTCONFIG_FILE='" + config.string() + "'");
  if (HasFatalFailure()) return;
  fixtures::convertToPdf(dir, {"without-rule"});
  if (HasFatalFailure()) return;

  const auto pdf = dir.path() / "with-rule.pdf";
  const std::vector<std::string> used = faces(pdf);
  EXPECT_TRUE(has(used, "Symbola")) << testing::PrintToString(used);
  EXPECT_FALSE(has(used, "NotoColorEmoji")) << testing::PrintToString(used);

  const std::vector<Box> boxes = words(pdf);
  const Page page(pdf);
  for (const std::string& picture : kPictures) {
    SCOPED_TRACE(picture);
    const auto it = std::find_if(boxes.begin(), boxes.end(),
                                 [&](const Box& b) { return b.text.find(base(picture)) != std::string::npos; });
    ASSERT_NE(it, boxes.end()) << "not in the PDF's text";
    EXPECT_GT(page.ink(*it), 0.02) << "the picture's box is blank";
  }

  EXPECT_TRUE(has(faces(dir.path() / "full.pdf"), "Symbola"));
  EXPECT_EQ(fixtures::pageCount(dir.path() / "full.pdf"), static_cast<int>(sheetsOf(full.versions).size()));

  // Without the rule the same document falls to the colour face.
  const std::vector<std::string> plain = faces(dir.path() / "without-rule.pdf");
  EXPECT_TRUE(has(plain, "NotoColorEmoji")) << testing::PrintToString(plain);
  EXPECT_FALSE(has(plain, "Symbola")) << testing::PrintToString(plain);
}

}  // namespace
}  // namespace velorin
