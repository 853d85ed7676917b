// Velorin's entry: one instance serves the studio on 127.0.0.1:47820 and
// ends once the page has been silent for more than 45 seconds.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/platform.h"
#include "server/app.h"
#include "server/http.h"
#include "server/routes.h"

namespace {

const char* const kBaseAddress = "http://127.0.0.1:47820/";

// Looks every 5 seconds; the steady clock ignores changes of the wall clock.
[[noreturn]] void idleWatchdog(velorin::App& app) {
  using namespace std::chrono;
  auto tick = steady_clock::now();
  for (;;) {
    tick += seconds(5);
    std::this_thread::sleep_until(tick);
    steady_clock::duration idle;
    {
      std::lock_guard lock(app.mu);
      idle = steady_clock::now() - app.ping;
    }
    if (idle > seconds(45)) std::_Exit(0);
  }
}

}  // namespace

int main() {
  velorin::HttpServer server;
  if (!server.bind("127.0.0.1", 47820)) {
    // The port is taken: another instance serves; show its page instead.
    velorin::platform::openApp(kBaseAddress);
    return 0;
  }

  static velorin::App app;
  app.token = velorin::newToken();
  app.settings = velorin::loadSettings();
  app.ping = std::chrono::steady_clock::now();

  std::thread([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    velorin::platform::openApp(kBaseAddress);
  }).detach();
  std::thread([] { idleWatchdog(app); }).detach();

  server.serve(velorin::handler(app));
  std::_Exit(0);
}
