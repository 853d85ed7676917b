// Reading a ZIP archive back, entry by entry, with zlib's inflate.
#include "zip_reader.h"

#include <zlib.h>

#include <cstdint>

namespace velorin::fuzz {
namespace {

// Little-endian, with no range check: the caller makes sure that at + 1 lies inside s. The bytes
// 0x34 0x12 give 0x1234. Returning uint32_t lets read32 shift the high half by 16 without reaching
// a sign bit.
uint32_t read16(std::string_view s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8;
}

uint32_t read32(std::string_view s, size_t at) { return read16(s, at) | read16(s, at + 2) << 16; }

// The negative window size tells zlib to expect bare deflate data, with no zlib header or
// checksum, which is how ZIP holds it. The output buffer has exactly the declared size and never
// grows.
bool inflateRaw(std::string_view packed, size_t size, std::string& out) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  out.assign(size, '\0');
  // zlib's interface is not const-correct; it only reads the input.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&z, Z_FINISH);
  // The end of the stream alone is not enough: bytes left in the input or room left in the output
  // mean that a declared size is wrong.
  bool whole = rc == Z_STREAM_END && z.avail_in == 0 && z.avail_out == 0;
  inflateEnd(&z);
  return whole;
}

}  // namespace

ZipArchive readZip(std::string_view zip) {
  ZipArchive archive;
  // Drops the entries read so far, so an error never comes with a partial list.
  auto fail = [&](const std::string& why) {
    archive.entries.clear();
    archive.error = why;
    return archive;
  };
  if (zip.size() < 22) return fail("shorter than the end record");
  const size_t end = zip.size() - 22;
  if (read32(zip, end) != 0x06054b50) return fail("no end record where an archive without comment has it");
  if (read16(zip, end + 4) != 0 || read16(zip, end + 6) != 0) return fail("more than one disk");
  const uint32_t count = read16(zip, end + 10);
  if (read16(zip, end + 8) != count) return fail("entry counts disagree");
  const uint32_t directorySize = read32(zip, end + 12), directoryStart = read32(zip, end + 16);
  // Widened to size_t so that, where that has 64 bits, the sum cannot wrap. Equality also puts
  // directoryStart at or before end, which the later range checks build on.
  if (size_t{directoryStart} + directorySize != end) return fail("central directory does not end at the end record");

  size_t at = directoryStart;  // in the central directory
  size_t next = 0;             // where the next local header must start
  for (uint32_t i = 0; i < count; ++i) {
    // The range test comes first, so read32 and the field reads below stay inside the archive.
    if (at + 46 > end || read32(zip, at) != 0x02014b50) return fail("bad central record");
    const uint32_t flags = read16(zip, at + 8), method = read16(zip, at + 10);
    const uint32_t crc = read32(zip, at + 16), packedSize = read32(zip, at + 20), size = read32(zip, at + 24);
    const uint32_t nameLength = read16(zip, at + 28), extraLength = read16(zip, at + 30);
    const uint32_t commentLength = read16(zip, at + 32), offset = read32(zip, at + 42);
    if (at + 46 + nameLength + extraLength + commentLength > end) return fail("central record runs over");
    const std::string_view name = zip.substr(at + 46, nameLength);
    at += 46 + nameLength + extraLength + commentLength;

    // Rules out gaps, overlaps and two records sharing one entry. With a 5-byte name, no extra
    // field and 10 packed bytes, the first entry's data starts at 35 and the next header must be
    // at 45.
    if (offset != next) return fail("entry " + std::string(name) + " does not follow the one before");
    if (offset + size_t{30} > directoryStart || read32(zip, offset) != 0x04034b50) return fail("bad local header");
    if (read16(zip, offset + 6) != flags || read16(zip, offset + 8) != method || read32(zip, offset + 14) != crc ||
        read32(zip, offset + 18) != packedSize || read32(zip, offset + 22) != size ||
        read16(zip, offset + 26) != nameLength) {
      return fail("local header of " + std::string(name) + " disagrees with the central record");
    }
    // The local extra field may differ in length from the central one, so its own length is used
    // here.
    const size_t data = offset + 30 + nameLength + read16(zip, offset + 28);
    if (data + packedSize > directoryStart) return fail("data of " + std::string(name) + " runs over");
    if (zip.substr(offset + 30, nameLength) != name) return fail("local name differs");
    if (flags & 0x0009) return fail("encrypted, or sizes in a data descriptor");

    ZipEntry entry{std::string(name), {}};
    const std::string_view packed = zip.substr(data, packedSize);
    if (method == 0) {
      if (packedSize != size) return fail("stored sizes differ");
      entry.data = std::string(packed);
    } else if (method == 8) {
      if (!inflateRaw(packed, size, entry.data)) return fail("cannot inflate " + entry.name);
    } else {
      return fail("unknown method");
    }
    // Taken over the inflated bytes, so it checks the content for both methods.
    const uLong actual = crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()), static_cast<uInt>(entry.data.size()));
    if (actual != crc) return fail("CRC of " + entry.name);
    archive.entries.push_back(std::move(entry));
    next = data + packedSize;
  }
  if (at != end) return fail("central directory holds more than its records");
  // With no entries next is still 0, so the directory must then start at byte 0.
  if (next != directoryStart) return fail("bytes between the last entry and the central directory");
  return archive;
}

}  // namespace velorin::fuzz
