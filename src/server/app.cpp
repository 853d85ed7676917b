// The shared state's own operations: the token and persisting settings.
#include "server/app.h"

#include <cstdlib>

#include "platform/platform.h"

namespace velorin {

std::string App::persist() {
  std::lock_guard turn(saving);
  Settings snapshot;
  {
    std::lock_guard lock(mu);
    snapshot = settings;
  }
  return saveSettings(snapshot);
}

std::string newToken() {
  unsigned char bytes[24];
  // Never run with a token that did not come from the random source.
  if (!platform::secureRandom(bytes, sizeof bytes)) std::_Exit(1);
  static const char hex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char byte : bytes) {
    token += hex[byte >> 4];
    token += hex[byte & 15];
  }
  return token;
}

}  // namespace velorin
