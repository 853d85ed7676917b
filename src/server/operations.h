// The API operations behind the guard.
#pragma once
#include <string>

#include "server/app.h"
#include "server/routes.h"

namespace velorin {

Operation stateOperation(App& app);   // accepted, draft, folder
Operation pingOperation();            // a sign of life; the guard did the work
Operation acceptOperation(App& app);  // the terms were accepted
Operation draftOperation(App& app);   // the page's form snapshot
Operation printOperation(App& app);   // the puzzle for the print window

// Saves the posted puzzle as "docx" or "pdf" in the puzzles folder.
Operation saveFileOperation(App& app, const std::string& kind);
// Opens the puzzles folder, or a file or folder directly inside it.
Operation openOperation();

}  // namespace velorin
