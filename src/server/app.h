// The application state that every request shares.
#pragma once
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "record/puzzle_set.h"
#include "server/settings.h"

namespace velorin {

struct App {
  std::string token;  // set before serving; never changes
  std::mutex mu;      // guards settings, last, ping and printing
  Settings settings;
  std::shared_ptr<const PuzzleSet> last;  // the puzzle or set last posted; never changed
  std::chrono::steady_clock::time_point ping = std::chrono::steady_clock::now();
  // The records that the PDF exports running now print, each under a key of
  // its own that only its browser's print address carries: an export prints
  // what it was given, whatever is posted meanwhile. While one runs, the
  // idle watchdog waits.
  std::vector<std::pair<std::string, std::shared_ptr<const PuzzleSet>>> printing;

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
