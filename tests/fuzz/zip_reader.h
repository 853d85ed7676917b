// A strict reader of the ZIP archives the Word writer makes, written apart
// from the writer so that it cannot share its mistakes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velorin::fuzz {

struct ZipEntry {
  std::string name;
  std::string data;  // inflated
};

struct ZipArchive {
  std::vector<ZipEntry> entries;  // in the order of the central directory
  std::string error;              // "" when the whole archive was read
};

// Reads an archive without a comment, spanning one disk, whose entries are
// stored or deflated, lie one after another from byte 0 and are followed
// by the central directory. Every size, offset and CRC is checked, and so
// is the agreement of each local header with its central record.
ZipArchive readZip(std::string_view archive);

}  // namespace velorin::fuzz
