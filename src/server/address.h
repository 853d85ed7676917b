// Where the service listens: the loopback address and the one port that
// every instance uses, so that a second start finds the first one serving.
#pragma once
#include <string>

namespace velorin::address {

inline constexpr const char* kHost = "127.0.0.1";
inline constexpr int kPort = 47820;

// A host name with the port, as a Host header names the service.
inline std::string withPort(const std::string& host) {
  std::string text = host;
  text += ':';
  text += std::to_string(kPort);
  return text;
}

// The studio page's address, from which the other pages' are made.
inline std::string baseUrl() {
  std::string url = "http://";
  url += withPort(kHost);
  url += '/';
  return url;
}

}  // namespace velorin::address
