// The operations on the shared state: state, ping, accept, draft, print.
#include <map>

#include "json/first_value.h"
#include "json/json_text.h"
#include "platform/platform.h"
#include "record/wire.h"
#include "server/operations.h"
#include "server/replies.h"

namespace velorin {
namespace {

const size_t kDraftLimit = 16384;

}  // namespace

Operation stateOperation(App& app) {
  return [&app](Reply& out, const Request&) {
    std::lock_guard lock(app.mu);
    const std::string& draft = app.settings.draft;
    reply(out, json::object({{"accepted", app.settings.accepted ? "true" : "false"},
                             {"draft", draft.empty() ? "null" : json::compact(draft)},
                             {"folder", json::quoted(platform::outputDir())}}));
    return std::string();
  };
}

Operation pingOperation() {
  return [](Reply& out, const Request&) {
    reply(out, "true");
    return std::string();
  };
}

// The change stands in memory at once. The file is written before the reply
// so that a failed write is reported as the error reply instead of a true.
Operation acceptOperation(App& app) {
  return [&app](Reply& out, const Request&) {
    {
      std::lock_guard lock(app.mu);
      app.settings.accepted = true;
    }
    std::string error = app.persist();
    if (error.empty()) reply(out, "true");
    return error;
  };
}

Operation draftOperation(App& app) {
  return [&app](Reply& out, const Request& request) {
    Body body = request.readBody(kDraftLimit);
    json::FirstValue value = json::firstValue(body.bytes, body.truncated);
    if (!value.error.empty()) return value.error;
    {
      std::lock_guard lock(app.mu);
      app.settings.draft = std::string(value.raw);
    }
    std::string error = app.persist();
    if (error.empty()) reply(out, "true");
    return error;
  };
}

Operation printOperation(App& app) {
  return [&app](Reply& out, const Request& request) {
    Body body = request.readBody(kSetLimit);
    std::optional<PuzzleSet> set = readPuzzles(body.bytes);
    if (!set) return std::string(kInvalidPuzzle);
    auto stored = std::make_shared<const PuzzleSet>(std::move(*set));
    {
      std::lock_guard lock(app.mu);
      app.last = std::move(stored);
    }
    reply(out, json::object({{"url", json::quoted("/print?k=" + app.token + "&auto=1")}}));
    return std::string();
  };
}

}  // namespace velorin
