// The route table: which path goes where, and the guard before the API.
#pragma once
#include "server/app.h"
#include "server/http.h"
#include "server/operations.h"

namespace velorin {

// The whole service as one handler; fills both page templates once.
Handler handler(App& app);

// Wraps an operation: token (constant time), then method, then ping.
Handler guard(App& app, Operation operation);

}  // namespace velorin
