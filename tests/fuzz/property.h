// Fuzz targets check properties, not only the absence of crashes: a
// property that does not hold aborts, and libFuzzer keeps the input.
#pragma once
#include <cstdio>
#include <cstdlib>

namespace velorin::fuzz {

inline void require(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", property);
  std::abort();
}

}  // namespace velorin::fuzz
