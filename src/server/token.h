// The check of the token that a request brings.
#pragma once
#include <string_view>

namespace velorin {

// Equal texts, compared over all their bytes when their lengths match.
bool sameToken(std::string_view given, std::string_view token);

}  // namespace velorin
