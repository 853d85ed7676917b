// A ZIP archive written into memory: Deflate entries without time stamps,
// directories or comments, so equal input gives equal bytes.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Adds one file entry; returns an error text when the entry cannot be
  // added (empty or overlong name, data beyond the plain ZIP limits, a
  // compressor failure, or a closed archive).
  std::optional<std::string> add(std::string_view name, std::string_view data);

  // Writes the central directory; nothing can be added afterwards.
  std::optional<std::string> close();

  // The archive so far; complete once close() has succeeded.
  const std::string& bytes() const { return out_; }

 private:
  struct Compressor;  // one Deflate stream, reset for each entry
  std::optional<std::string> deflateRaw(std::string_view data, std::string& packed);

  std::unique_ptr<Compressor> compressor_;
  std::string out_;
  std::string directory_;
  uint16_t count_ = 0;
  bool closed_ = false;
};

}  // namespace velorin
