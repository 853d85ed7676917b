// The application state that every request shares.
#pragma once
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "record/puzzle_set.h"
#include "server/settings.h"

namespace velorin {

struct App {
  std::string token;  // set before serving; never changes
  std::mutex mu;      // guards settings, last and ping
  Settings settings;
  std::shared_ptr<const PuzzleSet> last;  // the puzzle or set last posted; never changed
  std::chrono::steady_clock::time_point ping = std::chrono::steady_clock::now();

  // Writes the settings as they are now in memory. Writes run one at a
  // time and each takes its snapshot inside that turn, so the file always
  // ends with the latest settings. Returns "" or the error text.
  std::string persist();

 private:
  std::mutex saving;
};

// 48 lower-case hexadecimal characters from 24 cryptographically random
// bytes; ends the process when the random source cannot deliver.
std::string newToken();

}  // namespace velorin
