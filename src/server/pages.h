// The two pages: what a run fills into them, and the "/" and "/print" handlers.
#pragma once
#include <string>
#include <string_view>

#include "server/app.h"
#include "server/http.h"

namespace velorin {

// Fills an assembled page's run-time placeholders, "__TOKEN__" and then
// "__CREDITJSON__", each at every occurrence; "__PUZZLE__" is left for each
// /print request.
std::string fill(const App& app, std::string_view page);

Handler studioHandler(std::string filledStudio);
Handler printHandler(App& app, std::string filledPrint);

}  // namespace velorin
