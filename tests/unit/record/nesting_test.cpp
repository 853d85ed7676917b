// Records nested past the readers' depth limit are refused before they are
// parsed, on the way of every route that reads one.
#include <gtest/gtest.h>

#include <string>

#include "record/wire.h"

namespace velorin {
namespace {

TEST(NestingTest, DeepBodiesAreRefusedNotParsed) {
  const std::string bodies[] = {
      std::string(150000, '['),
      std::string(kSetLimit, '['),
      std::string(65, '[') + std::string(65, ']'),
      "{\"title\":" + std::string(100000, '{'),
      "[" + std::string(100000, '{'),
  };
  for (const std::string& body : bodies) EXPECT_EQ(readPuzzles(body), std::nullopt) << body.substr(0, 12);
}

}  // namespace
}  // namespace velorin
