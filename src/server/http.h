// The program's view of HTTP: a request, a reply, and a listener that serves
// every connection on a thread of its own. Only http.cpp knows the library.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velorin {

// What a body read through a size limit gave: at most `limit` bytes, and
// whether the body went on past them (the rest is read and thrown away).
struct Body {
  std::string bytes;
  bool truncated = false;
};

struct Request {
  std::string method;
  std::string path;   // decoded, as the client sent it
  std::string query;  // raw, without the "?"
  std::string host;
  // The program at the other end runs as this program's own user.
  bool sameUser = false;
  // Whether the client has closed its connection while this request waits.
  std::function<bool()> clientGone = [] { return false; };
  // First value of a header field (names match in any letter case), or "".
  std::function<std::string(const std::string& name)> header;
  // First decoded value of a query parameter, or "".
  std::function<std::string(const std::string& name)> queryValue;
  // Reads the body through a limit; call it at most once.
  std::function<Body(size_t limit)> readBody;
};

struct Reply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // A body that many replies share (a filled page), sent from where it lies
  // instead of `body` when set: a page is 230 KB.
  std::shared_ptr<const std::string> sharedBody;
};

using Handler = std::function<void(const Request&, Reply&)>;

class HttpServer {
 public:
  HttpServer();
  ~HttpServer();
  // Binds the listener; false when the address is taken (or cannot be had).
  bool bind(const std::string& host, int port);
  // Serves until the listener fails; returns then.
  void serve(Handler handler);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velorin
