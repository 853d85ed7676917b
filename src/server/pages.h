// The two pages: filling their templates, and the "/" and "/print" handlers.
#pragma once
#include <string>
#include <string_view>

#include "server/app.h"
#include "server/http.h"

namespace velorin {

// Fills a page template's placeholders, each step replacing every
// occurrence; "__PUZZLE__" is left for each /print request.
std::string fill(const App& app, std::string_view templateText);

std::string base64(std::string_view bytes);

// Equal texts, compared over all their bytes when their lengths match.
bool sameToken(std::string_view given, std::string_view token);

Handler studioHandler(std::string filledStudio);
Handler printHandler(App& app, std::string filledPrint);

}  // namespace velorin
