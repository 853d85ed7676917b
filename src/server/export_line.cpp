// The line of PDF exports.
#include "server/export_line.h"

namespace velorin {

std::optional<std::unique_lock<std::mutex>> ExportLine::join() {
  {
    std::lock_guard lock(counting_);
    if (waiting_ >= room_) return std::nullopt;
    ++waiting_;
  }
  std::unique_lock turn(running_);
  std::lock_guard lock(counting_);
  --waiting_;
  return turn;
}

}  // namespace velorin
