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
// again the text it has put in. A text without `from` is left as it is.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  size_t count = 0;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + from.size())) ++count;
  if (count == 0) return;
  std::string out;
  out.reserve(text.size() + count * to.size() - count * from.size());
  size_t at = 0;
  for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, at)) {
    out.append(text, at, found - at);
    out += to;
    at = found + from.size();
  }
  out.append(text, at);
  text = std::move(out);
}

}  // namespace

std::string base64(std::string_view bytes) {
  static const char alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* to = out.data();
  auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3, to += 4) {
    unsigned n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    to[0] = alphabet[n >> 18];
    to[1] = alphabet[(n >> 12) & 63];
    to[2] = alphabet[(n >> 6) & 63];
    to[3] = alphabet[n & 63];
  }
  if (i < bytes.size()) {  // one or two bytes left: the rest stays "="
    unsigned n = byte(i) << 16;
    if (i + 1 < bytes.size()) n |= byte(i + 1) << 8;
    to[0] = alphabet[n >> 18];
    to[1] = alphabet[(n >> 12) & 63];
    if (i + 1 < bytes.size()) to[2] = alphabet[(n >> 6) & 63];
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
  // Both pages show the images: they are encoded once per process.
  static const std::string emblem = "data:image/png;base64," + base64(assets::emblemPng);
  static const std::string logo = "data:image/webp;base64," + base64(assets::logoWebp);
  static const std::string credit = json::quoted(kCreditLine);
  const std::pair<std::string_view, std::string_view> steps[] = {
      {"__TOKEN__", app.token},
      {"__PAGECSS__", assets::sheetStyle},
      {"__PAGEJS__", assets::sheetScript},
      {"__EMBLEM__", emblem},
      {"__LOGO__", logo},
      {"__CREDITJSON__", credit},
      {"__TITLE__", "Velorin"},
      {"__VERSION__", VELORIN_VERSION},
  };
  std::string text(templateText);
  for (const auto& [placeholder, value] : steps) replaceAll(text, placeholder, value);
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
