#include "docx/build_docx.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/footer.h"
#include "fixtures.h"

namespace velorin {
namespace {

using fixtures::puzzle;

TEST(BuildDocxTest, TwoBuildsGiveTheSameBytes) {
  const Puzzle p = puzzle(25, 60, true, true);
  EXPECT_EQ(buildDocx(p, "חיות").bytes, buildDocx(p, "חיות").bytes);
}

TEST(FooterTest, GoldRuleSixPointsAboveTheCredit) {
  const std::string xml = footerXML();
  EXPECT_NE(xml.find(R"(<w:pBdr><w:top w:val="single" w:sz="6" w:space="6" w:color="E5C66E"/></w:pBdr>)"),
            std::string::npos);
  EXPECT_NE(xml.find(R"(<a:blip r:embed="rIdEmblem"/>)"), std::string::npos);
  // A right-to-left mark before the separator keeps the quotes and the dot
  // with the Hebrew sentence.
  EXPECT_NE(xml.find("בתוכנה של &#34;Kelmora&#34;\u200F \u00B7 https://kelmora.example/velorin</w:t>"),
            std::string::npos);
  EXPECT_EQ(xml, footerXML());
}

}  // namespace
}  // namespace velorin
