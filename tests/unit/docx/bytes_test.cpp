// The Word files keep their exact bytes: every puzzle of byte_cases.h
// against the checksum and length its document had when the table was
// made. A change here is a change of every saved document.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "byte_cases.h"
#include "docx/build_docx.h"
#include "record/file_name.h"

namespace velorin {
namespace {

struct Expected {
  uint32_t crc;  // zlib's CRC-32 of the whole file
  size_t length;
};

const Expected kExpected[] = {
#include "byte_expected.inc"
};

std::string hex(uint32_t crc) {
  char text[11];
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(crc));
  return text;
}

TEST(DocxBytes, EveryCaseKeepsItsChecksumAndLength) {
  const std::vector<byte_cases::Case> cases = byte_cases::all();
  ASSERT_EQ(cases.size(), std::size(kExpected));
  for (size_t i = 0; i < cases.size(); ++i) {
    const byte_cases::Case& c = cases[i];
    ASSERT_EQ(c.puzzle.valid(), "") << c.name;
    const DocxResult docx = buildDocx(c.puzzle, fileName(c.puzzle.title));
    ASSERT_FALSE(docx.error) << c.name << ": " << *docx.error;
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(docx.bytes.data()), static_cast<uInt>(docx.bytes.size())));
    EXPECT_EQ(hex(crc), hex(kExpected[i].crc)) << c.name;
    EXPECT_EQ(docx.bytes.size(), kExpected[i].length) << c.name;
  }
}

}  // namespace
}  // namespace velorin
