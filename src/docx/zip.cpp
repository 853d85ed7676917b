// A deterministic ZIP container over zlib's raw Deflate.
#include "docx/zip.h"

#include <zlib.h>

#include <cstdint>
#include <limits>

namespace velorin {
namespace {

constexpr uint16_t kVersion = 20;  // 2.0: Deflate
constexpr uint16_t kDeflate = 8;
constexpr size_t kMaxEntries = std::numeric_limits<uint16_t>::max();
constexpr uint64_t kMaxSize = std::numeric_limits<uint32_t>::max();

void put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The fields that the local header and the central directory share, from
// "version needed" to "extra field length"; date and time stay zero.
void putCommon(std::string& out, uint32_t crc, uint32_t packed, uint32_t size, uint16_t nameLength) {
  put16(out, kVersion);
  put16(out, 0);  // flags
  put16(out, kDeflate);
  put16(out, 0);  // time
  put16(out, 0);  // date
  put32(out, crc);
  put32(out, packed);
  put32(out, size);
  put16(out, nameLength);
  put16(out, 0);  // extra field length
}

}  // namespace

// Setting a stream up costs more than deflating a small part, so one stream
// serves every entry of the archive.
struct ZipWriter::Compressor {
  z_stream z{};
  bool ready = false;
};

ZipWriter::ZipWriter() : compressor_(std::make_unique<Compressor>()) {
  compressor_->ready =
      deflateInit2(&compressor_->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

ZipWriter::~ZipWriter() {
  if (compressor_->ready) deflateEnd(&compressor_->z);
}

// Raw Deflate (RFC 1951, no zlib wrapper), as ZIP stores it.
std::optional<std::string> ZipWriter::deflateRaw(std::string_view data, std::string& packed) {
  if (!compressor_->ready) return "zip: the compressor could not start";
  z_stream& z = compressor_->z;
  if (deflateReset(&z) != Z_OK) return "zip: the compressor failed";
  packed.resize(deflateBound(&z, static_cast<uLong>(data.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  const int rc = deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  if (rc != Z_STREAM_END) return "zip: the compressor failed";
  return std::nullopt;
}

std::optional<std::string> ZipWriter::add(std::string_view name, std::string_view data) {
  if (closed_) return "zip: the archive is closed";
  if (name.empty() || name.size() > std::numeric_limits<uint16_t>::max()) return "zip: bad entry name";
  if (count_ == kMaxEntries) return "zip: too many entries";
  if (data.size() > kMaxSize || data.size() > std::numeric_limits<uInt>::max()) return "zip: entry too large";

  std::string packed;
  if (auto error = deflateRaw(data, packed)) return error;
  if (packed.size() > kMaxSize || out_.size() > kMaxSize) return "zip: archive too large";

  const uint32_t crc = static_cast<uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  const auto offset = static_cast<uint32_t>(out_.size());
  const auto nameLength = static_cast<uint16_t>(name.size());
  const auto packedSize = static_cast<uint32_t>(packed.size());
  const auto size = static_cast<uint32_t>(data.size());

  put32(out_, 0x04034b50);  // local file header
  putCommon(out_, crc, packedSize, size, nameLength);
  out_ += name;
  out_ += packed;

  put32(directory_, 0x02014b50);  // central directory file header
  put16(directory_, kVersion);    // made by: MS-DOS attributes, version 2.0
  putCommon(directory_, crc, packedSize, size, nameLength);
  put16(directory_, 0);  // comment length
  put16(directory_, 0);  // disk number
  put16(directory_, 0);  // internal attributes
  put32(directory_, 0);  // external attributes
  put32(directory_, offset);
  directory_ += name;
  ++count_;
  return std::nullopt;
}

std::optional<std::string> ZipWriter::close() {
  if (closed_) return "zip: the archive is closed";
  if (out_.size() + directory_.size() > kMaxSize) return "zip: archive too large";
  const auto offset = static_cast<uint32_t>(out_.size());
  const auto length = static_cast<uint32_t>(directory_.size());
  out_ += directory_;
  put32(out_, 0x06054b50);  // end of central directory
  put16(out_, 0);           // this disk
  put16(out_, 0);           // disk of the directory
  put16(out_, count_);
  put16(out_, count_);
  put32(out_, length);
  put32(out_, offset);
  put16(out_, 0);  // comment length
  directory_.clear();
  closed_ = true;
  return std::nullopt;
}

}  // namespace velorin
