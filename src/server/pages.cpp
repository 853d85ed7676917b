// The studio and print pages.
#include "server/pages.h"

#include <utility>

#include "assets.h"
#include "json/json_text.h"
#include "record/credit.h"
#include "record/wire.h"
#include "server/replies.h"
#include "version.h"

namespace velorin {
namespace {

const char* const kNotFound = "404 page not found";

// Replaces every occurrence of `from`, left to right, without searching
// again the text it has put in.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  for (size_t found; (found = text.find(from, at)) != std::string_view::npos;) {
    out.append(text, at, found - at);
    out += to;
    at = found + from.size();
  }
  out.append(text, at);
  return out;
}

}  // namespace

std::string base64(std::string_view bytes) {
  static const char alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                 static_cast<unsigned char>(bytes[i + 1]) << 8 | static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[n >> 18];
    out += alphabet[(n >> 12) & 63];
    out += alphabet[(n >> 6) & 63];
    out += alphabet[n & 63];
  }
  if (i < bytes.size()) {
    unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += alphabet[n >> 18];
    out += alphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool sameToken(std::string_view given, std::string_view token) {
  if (given.size() != token.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < token.size(); ++i) diff |= given[i] ^ token[i];
  return diff == 0;
}

std::string fill(const App& app, std::string_view templateText) {
  const std::pair<std::string_view, std::string> steps[] = {
      {"__TOKEN__", app.token},
      {"__PAGECSS__", std::string(assets::sheetStyle)},
      {"__PAGEJS__", std::string(assets::sheetScript)},
      {"__EMBLEM__", "data:image/png;base64," + base64(assets::emblemPng)},
      {"__LOGO__", "data:image/webp;base64," + base64(assets::logoWebp)},
      {"__CREDITJSON__", json::quoted(kCreditLine)},
      {"__TITLE__", "Velorin"},
      {"__VERSION__", VELORIN_VERSION},
  };
  std::string text(templateText);
  for (const auto& [placeholder, value] : steps) text = replaceAll(text, placeholder, value);
  return text;
}

Handler studioHandler(std::string filledStudio) {
  auto filled = std::make_shared<const std::string>(std::move(filledStudio));
  return [filled](const Request& request, Reply& out) {
    if (request.path == "/") page(out, filled);
    else errorReply(out, 404, kNotFound);
  };
}

Handler printHandler(App& app, std::string filledPrint) {
  return [&app, filled = std::move(filledPrint)](const Request& request, Reply& out) {
    if (!sameToken(request.queryValue("k"), app.token)) {
      errorReply(out, 403, "forbidden");
      return;
    }
    std::shared_ptr<const Puzzle> last;
    {
      std::lock_guard lock(app.mu);
      last = app.last;
    }
    if (!last) {
      errorReply(out, 404, kNotFound);
      return;
    }
    std::string text = filled;
    size_t at = text.find("__PUZZLE__");
    if (at != std::string::npos) text.replace(at, 10, wireJson(*last));
    page(out, std::make_shared<const std::string>(std::move(text)));
  };
}

}  // namespace velorin
