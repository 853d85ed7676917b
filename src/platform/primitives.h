// What each platform file does its own way, for the platform-free files
// beside it (browser.cpp). Only src/platform/ includes this header; the rest
// of the program sees platform.h alone.
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace velorin::platform {

// Chromium refuses to run as root unless its sandbox is switched off.
bool runsAsRoot();

// Starts a program that lives on by itself, in a window of its own when it
// opens one; false when it cannot be started.
bool startDetached(const std::string& program, const std::vector<std::string>& args);

// A program started for the caller to wait for, without a window; every
// helper process it starts goes with it when it is killed.
class WatchedProcess {
 public:
  virtual ~WatchedProcess() = default;
  // True when it ended within the limit.
  virtual bool waitFor(std::chrono::seconds limit) = 0;
  // Kills it and its helpers; it is still reaped once it has gone.
  virtual void kill() = 0;
};

// nullptr, with the start error in `error`, when it cannot be started.
std::unique_ptr<WatchedProcess> startWatched(const std::string& program,
                                             const std::vector<std::string>& args, std::string& error);

// Moves a finished file to `to`, replacing what is there, with the mode the
// program's files have (0644) where the platform has modes. "" or the error
// text; on failure `from` is left where it was.
std::string moveIntoPlace(const std::string& from, const std::string& to);

}  // namespace velorin::platform
