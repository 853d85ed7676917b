// The API operations behind the guard.
#pragma once
#include <functional>
#include <string>

#include "server/app.h"
#include "server/http.h"

namespace velorin {

// An API operation: writes its own JSON reply on success; returns "" or
// the error text meant for the user.
using Operation = std::function<std::string(Reply&, const Request&)>;

Operation stateOperation(App& app);   // accepted, draft, folder
Operation pingOperation();            // a sign of life; the guard did the work
Operation acceptOperation(App& app);  // the terms were accepted
Operation draftOperation(App& app);   // the page's form snapshot
Operation printOperation(App& app);   // the puzzle or class set for the print window

// Saves the posted puzzle or class set as "docx", "pdf" or "html" (the page
// to solve it on a screen) in the puzzles folder.
Operation saveFileOperation(App& app, const std::string& kind);
// Opens the puzzles folder, or a file or folder directly inside it.
Operation openOperation();

}  // namespace velorin
