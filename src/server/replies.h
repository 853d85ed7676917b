// The service's three reply forms.
#pragma once
#include <memory>
#include <string>

#include "server/http.h"

namespace velorin {

// 200 with an HTML page that must not be cached or framed; the page is
// shared, not copied, by every reply that sends it.
void page(Reply& reply, std::shared_ptr<const std::string> text);

// 200 with compact JSON (already written by the json layer) and a line feed.
void reply(Reply& reply, const std::string& json);

// A plain-text error with the given status and a line feed.
void errorReply(Reply& reply, int status, const std::string& text);

}  // namespace velorin
