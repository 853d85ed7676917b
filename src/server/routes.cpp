// The route table and the guard.
#include "server/routes.h"

#include <cctype>
#include <cstring>
#include <map>

#include "assets.h"
#include "platform/clean_path.h"
#include "server/address.h"
#include "server/operations.h"
#include "server/pages.h"
#include "server/replies.h"
#include "server/token.h"

namespace velorin {
namespace {

// Only the service's own names for itself: a page elsewhere that rebinds
// its host name to 127.0.0.1 must not read the token from "/".
bool allowedHost(const std::string& host) {
  static const std::string byAddress = address::withPort(address::kHost);
  static const std::string byName = address::withPort("localhost");
  // The match is exact: other letter case, or a missing port, is refused.
  return host == byAddress || host == byName;
}

// Percent-encodes a path for the Location header. '%', '?' and '#' are not in the kept list, so a
// decoded one cannot start an escape, a query or a fragment there.
std::string escapePath(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, since std::isalnum must not get a negative value and c >> 4 has to stay within 0 to
  // 15.
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~!$&'()*+,;=:@", c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High half first: byte 0xD7 gives hex[13] and hex[7], so "%D7".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

Handler guard(App& app, Operation operation) {
  // The app is held by reference and must outlive the handler.
  return [&app, operation = std::move(operation)](const Request& request, Reply& out) {
    // Checked before the method and the ping, so a request without the token never refreshes
    // app.ping.
    if (!sameToken(request.header("X-Token"), app.token)) {
      errorReply(out, 403, "forbidden");
      return;
    }
    if (request.method != "POST") {
      errorReply(out, 405, "method");
      return;
    }
    {
      // Released before the operation runs, because operations such as accept and draft lock
      // app.mu themselves.
      std::lock_guard lock(app.mu);
      app.ping = std::chrono::steady_clock::now();
    }
    std::string error = operation(out, request);
    // An empty text means the operation has already filled the reply.
    if (!error.empty()) errorReply(out, 400, error);
  };
}

Handler handler(App& app) {
  Handler studio = studioHandler(fill(app, assets::studioPage));
  std::map<std::string, Handler> routes = {
      {"/print", printHandler(app, fill(app, assets::printPage))},
      {"/api/state", guard(app, stateOperation(app))},
      {"/api/ping", guard(app, pingOperation())},
      {"/api/accept", guard(app, acceptOperation(app))},
      {"/api/draft", guard(app, draftOperation(app))},
      {"/api/print", guard(app, printOperation(app))},
      {"/api/docx", guard(app, saveFileOperation(app, "docx"))},
      {"/api/pdf", guard(app, saveFileOperation(app, "pdf"))},
      {"/api/html", guard(app, saveFileOperation(app, "html"))},
      {"/api/open", guard(app, openOperation())},
  };
  // The captured copies keep the table alive after this function returns.
  return [studio, routes](const Request& request, Reply& out) {
    // Only the user's own programs: the token in the page and on a browser's
    // command line would otherwise admit every account of the machine.
    if (!request.sameUser || !allowedHost(request.host)) {
      errorReply(out, 403, "forbidden");
      return;
    }
    std::string clean = platform::cleanUrlPath(request.path);
    if (clean != request.path) {
      std::string location = escapePath(clean);
      // The query goes back as received, without escapePath, which would encode its '%' signs
      // again.
      if (!request.query.empty()) location += "?" + request.query;
      out.status = 301;
      out.headers = {{"Location", location}, {"Content-Type", "text/plain; charset=utf-8"}};
      out.body = "Moved Permanently\n";
      return;
    }
    // Exact match only; every other path, "/" included, goes to the studio page's handler.
    auto route = routes.find(request.path);
    (route != routes.end() ? route->second : studio)(request, out);
  };
}

}  // namespace velorin
