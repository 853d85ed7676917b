// The line of PDF exports: one runs at a time (the browsers share one
// profile folder), and only a few wait behind it.
#pragma once
#include <cstddef>
#include <mutex>
#include <optional>

namespace velorin {

class ExportLine {
 public:
  // How many exports may wait while one runs; one more is turned away.
  explicit ExportLine(std::size_t waiting) : room_(waiting) {}

  // The caller's turn, held until it is dropped: blocks while another
  // export runs, or returns nullopt at once when the line is full.
  std::optional<std::unique_lock<std::mutex>> join();

 private:
  std::mutex running_;
  std::mutex counting_;
  std::size_t room_;
  std::size_t waiting_ = 0;
};

}  // namespace velorin
