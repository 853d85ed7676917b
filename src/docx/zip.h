// A ZIP archive written into memory: Deflate entries without time stamps,
// directories or comments, so equal input gives equal bytes.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// One entry's data as the archive stores it: raw Deflate, with the checksum and the size of the
// data itself. What every archive holds can be packed once and added to many.
struct PackedEntry {
  uint32_t crc = 0;
  uint32_t size = 0;
  std::string deflated;
};

class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Adds one file entry; returns an error text when the entry cannot be
  // added (empty or overlong name, data beyond the plain ZIP limits, a
  // compressor failure, a closed archive, or an entry still open).
  std::optional<std::string> add(std::string_view name, std::string_view data);

  // Adds one entry whose data comes in pieces, compressed as they come, so
  // the whole data is never held at once: begin, write as often as needed,
  // then end. The bytes are those that add() of the whole data would give;
  // the errors are add()'s.
  std::optional<std::string> begin(std::string_view name);
  std::optional<std::string> write(std::string_view piece);
  std::optional<std::string> end();

  // Adds an entry packed before (by pack, here or in another writer): the same bytes as add()
  // of its data would give, without compressing it again.
  std::optional<std::string> add(std::string_view name, const PackedEntry& packed);

  // Compresses data the way add() does, without adding it; the errors are add()'s.
  std::optional<std::string> pack(std::string_view data, PackedEntry& packed);

  // Writes the central directory; nothing can be added afterwards.
  std::optional<std::string> close();

  // The archive so far; complete once close() has succeeded.
  const std::string& bytes() const { return out_; }

 private:
  struct Compressor;  // one Deflate stream, reset for each entry
  // Readies the stream for a new entry.
  std::optional<std::string> restart();
  // Compresses data onto the end of `to` (raw Deflate, RFC 1951, no zlib
  // wrapper, as ZIP stores it); Z_FINISH ends the entry's stream.
  std::optional<std::string> deflateInto(std::string_view data, int flush, std::string& to);
  std::optional<std::string> checkEntry(std::string_view name, size_t size) const;
  // The local header, with the compressed size to be filled in when it is known.
  void putLocalHeader(std::string_view name, uint32_t crc, uint32_t packed, uint32_t size);
  void putDirectoryEntry(std::string_view name, uint32_t crc, uint32_t packed, uint32_t size, uint32_t offset);

  std::unique_ptr<Compressor> compressor_;
  std::string out_;
  std::string directory_;
  uint16_t count_ = 0;
  bool closed_ = false;
  // The entry that begin() opened: where its local header starts, its name,
  // and the checksum and size of its data so far.
  struct OpenEntry {
    size_t offset = 0, start = 0;
    std::string name;
    uint32_t crc = 0;
    uint64_t size = 0;
  };
  std::optional<OpenEntry> open_;
};

}  // namespace velorin
