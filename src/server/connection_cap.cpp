#include "server/connection_cap.h"

#include <algorithm>
#include <utility>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace velorin {

ConnectionCap::ConnectionCap(size_t cap, std::function<void(long long)> wake)
    : cap_(cap), wake_(std::move(wake)) {}

size_t ConnectionCap::open() {
  std::lock_guard lock(mu_);
  return open_;
}

void ConnectionCap::makeRoom() {
  while (open_ > cap_ && !idle_.empty()) {
    Seat* chosen = idle_.front();
    idle_.pop_front();
    chosen->listed_ = false;
    chosen->closing_ = true;
    --open_;
    wake_(chosen->socket_);
  }
}

ConnectionCap::Seat::Seat(ConnectionCap& cap, long long socket) : cap_(cap), socket_(socket) {
  std::lock_guard lock(cap_.mu_);
  ++cap_.open_;
  cap_.makeRoom();
}

ConnectionCap::Seat::~Seat() {
  std::lock_guard lock(cap_.mu_);
  if (listed_) cap_.idle_.erase(place_);
  if (!closing_) --cap_.open_;
}

void ConnectionCap::Seat::idle() {
  std::lock_guard lock(cap_.mu_);
  if (closing_ || listed_) return;
  place_ = cap_.idle_.insert(cap_.idle_.end(), this);
  listed_ = true;
  // Connections that opened while every other one was busy may have left
  // more than the cap open: as soon as one falls idle, the longest idle go.
  cap_.makeRoom();
}

bool ConnectionCap::Seat::busy() {
  std::lock_guard lock(cap_.mu_);
  if (closing_) return false;
  if (listed_) cap_.idle_.erase(place_);
  listed_ = false;
  return true;
}

size_t connectionCapForThisProcess() {
  constexpr size_t kMost = 256;
#ifdef _WIN32
  return kMost;  // sockets count against no per-process limit there
#else
  // A quarter of the descriptors: the rest are for connections that are
  // busy past the cap (they end within the header and body limits), the
  // settings and saved files, and the browser that prints PDFs.
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMost;
  return std::clamp<size_t>(static_cast<size_t>(limit.rlim_cur / 4), 4, kMost);
#endif
}

}  // namespace velorin
