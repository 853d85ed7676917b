// The route table: which path goes where, and the guard before the API.
#pragma once
#include <functional>
#include <string>

#include "server/app.h"
#include "server/http.h"

namespace velorin {

// An API operation: writes its own JSON reply on success; returns "" or
// the error text meant for the user.
using Operation = std::function<std::string(Reply&, const Request&)>;

// The whole service as one handler; fills both page templates once.
Handler handler(App& app);

// Wraps an operation: token (constant time), then method, then ping.
Handler guard(App& app, Operation operation);

}  // namespace velorin
