// The service's three reply forms, with their exact header fields.
#include "server/replies.h"

namespace velorin {

// Each function here replaces the status and the whole header list, so fields set on the reply
// earlier are lost; only the HTML page goes out through sharedBody, while JSON and error texts are
// built in body.
void page(Reply& out, std::shared_ptr<const std::string> text) {
  out.status = 200;
  out.headers = {{"Content-Type", "text/html; charset=utf-8"},
                 {"Cache-Control", "no-store"},
                 {"X-Frame-Options", "DENY"}};
  out.sharedBody = std::move(text);
}

void reply(Reply& out, const std::string& json) {
  out.status = 200;
  out.headers = {{"Content-Type", "application/json"}};
  out.body = json + "\n";
}

void errorReply(Reply& out, int status, const std::string& text) {
  out.status = status;
  out.headers = {{"Content-Type", "text/plain; charset=utf-8"},
                 {"X-Content-Type-Options", "nosniff"}};
  out.body = text + "\n";
}

}  // namespace velorin
