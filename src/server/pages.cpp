// The studio and print pages.
#include "server/pages.h"

#include <utility>

#include "assets.h"
#include "json/json_text.h"
#include "record/credit.h"
#include "record/wire.h"
#include "server/replies.h"
#include "server/token.h"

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

std::string fill(const App& app, std::string_view page) {
  // The credit line is the Word writer's too, so it comes from the same constant.
  static const std::string credit = json::quoted(kCreditLine);
  const std::pair<std::string_view, std::string_view> steps[] = {
      {"__TOKEN__", app.token},
      {"__CREDITJSON__", credit},
  };
  std::string text(page);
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
    std::shared_ptr<const PuzzleSet> last;
    {
      std::lock_guard lock(app.mu);
      last = app.last;
    }
    if (!last) {
      errorReply(out, 404, kNotFound);
      return;
    }
    std::string text = filled;
    size_t at = text.find(assets::kPuzzlePlaceholder);
    if (at != std::string::npos) text.replace(at, assets::kPuzzlePlaceholder.size(), wireJson(*last));
    page(out, std::make_shared<const std::string>(std::move(text)));
  };
}

}  // namespace velorin
