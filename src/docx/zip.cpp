// A deterministic ZIP container over zlib's raw Deflate.
#include "docx/zip.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace velorin {
namespace {

constexpr uint16_t kVersion = 20;  // 2.0: Deflate
constexpr uint16_t kDeflate = 8;
constexpr size_t kMaxEntries = std::numeric_limits<uint16_t>::max();
constexpr uint64_t kMaxSize = std::numeric_limits<uint32_t>::max();
constexpr size_t kCrcAt = 14;  // the checksum's place in a local header; both sizes follow it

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

std::optional<std::string> ZipWriter::restart() {
  if (!compressor_->ready) return "zip: the compressor could not start";
  if (deflateReset(&compressor_->z) != Z_OK) return "zip: the compressor failed";
  return std::nullopt;
}

// The output grows as it is written, so a large, well-compressed part never takes a buffer of
// its own size; how the output is split between calls does not change the compressed bytes,
// nor does how the input is split between calls without a flush.
std::optional<std::string> ZipWriter::deflateInto(std::string_view data, int flush, std::string& to) {
  z_stream& z = compressor_->z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  size_t room = std::max<size_t>(data.size() / 4, 4096);
  for (;;) {
    const size_t used = to.size();
    to.resize(used + room);
    z.next_out = reinterpret_cast<Bytef*>(to.data() + used);
    z.avail_out = static_cast<uInt>(room);
    const int rc = deflate(&z, flush);
    to.resize(used + room - z.avail_out);
    if (rc == Z_STREAM_END) return std::nullopt;
    if (rc != Z_OK && rc != Z_BUF_ERROR) return "zip: the compressor failed";
    // Without a flush, done once every byte is taken and nothing waits for room.
    if (flush != Z_FINISH && z.avail_in == 0 && z.avail_out != 0) return std::nullopt;
    room *= 2;
  }
}

std::optional<std::string> ZipWriter::checkEntry(std::string_view name, size_t size) const {
  if (closed_) return "zip: the archive is closed";
  if (open_) return "zip: an entry is still open";
  if (name.empty() || name.size() > std::numeric_limits<uint16_t>::max()) return "zip: bad entry name";
  if (count_ == kMaxEntries) return "zip: too many entries";
  if (size > kMaxSize || size > std::numeric_limits<uInt>::max()) return "zip: entry too large";
  if (out_.size() > kMaxSize) return "zip: archive too large";
  return std::nullopt;
}

void ZipWriter::putLocalHeader(std::string_view name, uint32_t crc, uint32_t packed, uint32_t size) {
  put32(out_, 0x04034b50);  // local file header
  putCommon(out_, crc, packed, size, static_cast<uint16_t>(name.size()));
  out_ += name;
}

void ZipWriter::putDirectoryEntry(std::string_view name, uint32_t crc, uint32_t packed, uint32_t size,
                                  uint32_t offset) {
  put32(directory_, 0x02014b50);  // central directory file header
  put16(directory_, kVersion);    // made by: MS-DOS attributes, version 2.0
  putCommon(directory_, crc, packed, size, static_cast<uint16_t>(name.size()));
  put16(directory_, 0);  // comment length
  put16(directory_, 0);  // disk number
  put16(directory_, 0);  // internal attributes
  put32(directory_, 0);  // external attributes
  put32(directory_, offset);
  directory_ += name;
  ++count_;
}

std::optional<std::string> ZipWriter::pack(std::string_view data, PackedEntry& packed) {
  if (open_) return "zip: an entry is still open";
  if (data.size() > kMaxSize || data.size() > std::numeric_limits<uInt>::max()) return "zip: entry too large";
  packed.deflated.clear();
  if (auto error = restart()) return error;
  if (auto error = deflateInto(data, Z_FINISH, packed.deflated)) {
    packed.deflated.clear();
    return error;
  }
  if (packed.deflated.size() > kMaxSize) return "zip: archive too large";
  packed.crc = static_cast<uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  packed.size = static_cast<uint32_t>(data.size());
  return std::nullopt;
}

std::optional<std::string> ZipWriter::add(std::string_view name, const PackedEntry& packed) {
  if (auto error = checkEntry(name, packed.size)) return error;
  if (packed.deflated.size() > kMaxSize) return "zip: archive too large";
  const auto offset = static_cast<uint32_t>(out_.size());
  const auto packedSize = static_cast<uint32_t>(packed.deflated.size());
  putLocalHeader(name, packed.crc, packedSize, packed.size);
  out_ += packed.deflated;
  putDirectoryEntry(name, packed.crc, packedSize, packed.size, offset);
  return std::nullopt;
}

std::optional<std::string> ZipWriter::add(std::string_view name, std::string_view data) {
  if (auto error = checkEntry(name, data.size())) return error;
  if (auto error = begin(name)) return error;
  if (auto error = write(data)) return error;
  return end();
}

// Compresses straight into the archive; the local header's checksum and sizes are filled in at
// the end.
std::optional<std::string> ZipWriter::begin(std::string_view name) {
  if (auto error = checkEntry(name, 0)) return error;
  if (auto error = restart()) return error;
  OpenEntry entry;
  entry.offset = out_.size();
  entry.name = std::string(name);
  entry.crc = static_cast<uint32_t>(crc32(0L, Z_NULL, 0));
  putLocalHeader(name, 0, 0, 0);
  entry.start = out_.size();
  open_ = std::move(entry);
  return std::nullopt;
}

std::optional<std::string> ZipWriter::write(std::string_view piece) {
  if (!open_) return "zip: no entry is open";
  OpenEntry& entry = *open_;
  std::optional<std::string> error;
  if (piece.size() > std::numeric_limits<uInt>::max() || entry.size + piece.size() > kMaxSize) {
    error = "zip: entry too large";
  }
  if (!error) error = deflateInto(piece, Z_NO_FLUSH, out_);
  if (!error && out_.size() - entry.start > kMaxSize) error = "zip: archive too large";
  if (error) {
    out_.resize(entry.offset);
    open_.reset();
    return error;
  }
  entry.crc = static_cast<uint32_t>(
      crc32(entry.crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size())));
  entry.size += piece.size();
  return std::nullopt;
}

std::optional<std::string> ZipWriter::end() {
  if (!open_) return "zip: no entry is open";
  const OpenEntry entry = std::move(*open_);
  open_.reset();
  auto error = deflateInto({}, Z_FINISH, out_);
  if (!error && out_.size() - entry.start > kMaxSize) error = "zip: archive too large";
  if (error) {
    out_.resize(entry.offset);
    return error;
  }
  const auto packedSize = static_cast<uint32_t>(out_.size() - entry.start);
  const auto size = static_cast<uint32_t>(entry.size);
  std::string fields;
  put32(fields, entry.crc);
  put32(fields, packedSize);
  put32(fields, size);
  out_.replace(entry.offset + kCrcAt, fields.size(), fields);
  putDirectoryEntry(entry.name, entry.crc, packedSize, size, static_cast<uint32_t>(entry.offset));
  return std::nullopt;
}

std::optional<std::string> ZipWriter::close() {
  if (closed_) return "zip: the archive is closed";
  if (open_) return "zip: an entry is still open";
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
