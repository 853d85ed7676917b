// Velorin's entry: one instance serves the studio on the loopback address
// and ends once the page has been silent for more than 45 seconds.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"
#include "server/address.h"
#include "server/app.h"
#include "server/http.h"
#include "server/routes.h"

namespace {

// Looks every 5 seconds and ends the process at the first look that finds
// the last guarded call more than 45 seconds old and no PDF export running
// (an export whose window was closed still ends and saves its file); the
// steady clock ignores changes of the wall clock. Calls only ever move
// `ping` later, so a look before ping + 45 s cannot end anything: the
// watchdog sleeps straight to the first look after it, and an open page
// never wakes it.
[[noreturn]] void idleWatchdog(velorin::App& app) {
  using namespace std::chrono;
  constexpr auto every = seconds(5), limit = seconds(45);
  auto tick = steady_clock::now() + every;
  for (;;) {
    std::this_thread::sleep_until(tick);
    steady_clock::time_point ping;
    bool exporting;
    {
      std::lock_guard lock(app.mu);
      ping = app.ping;
      exporting = !app.printing.empty();
    }
    // A running export ends first, and moves ping when it does.
    if (exporting) {
      tick += every;
      continue;
    }
    if (steady_clock::now() - ping > limit) std::_Exit(0);
    // The next look that could end it: the first tick past ping + limit.
    auto wait = ping + limit - tick;
    tick += (wait / every + 1) * every;
  }
}

}  // namespace

int main() {
  velorin::HttpServer server;
  if (!server.bind(velorin::address::kHost, velorin::address::kPort)) {
    // The port is taken: another instance serves; show its page instead.
    velorin::platform::openApp(velorin::address::baseUrl());
    return 0;
  }

  static velorin::App app;
  app.token = velorin::newToken();
  app.settings = velorin::loadSettings();
  app.ping = std::chrono::steady_clock::now();

  std::thread([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    velorin::platform::openApp(velorin::address::baseUrl());
  }).detach();
  std::thread([] { idleWatchdog(app); }).detach();

  server.serve(velorin::handler(app));
  std::_Exit(0);
}
