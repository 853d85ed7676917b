// The cap follows the process's descriptor limit, leaving most descriptors
// for busy connections and files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "server/connection_cap.h"

namespace velorin {
namespace {

TEST(CapForThisProcess, LeavesThreeQuartersOfTheDescriptors) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  for (rlim_t files : {rlim_t{64}, rlim_t{256}, rlim_t{1024}, rlim_t{4096}, rlim_t{1} << 20}) {
    if (saved.rlim_max != RLIM_INFINITY && files > saved.rlim_max) continue;
    rlimit lowered = saved;
    lowered.rlim_cur = files;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    size_t cap = connectionCapForThisProcess();
    EXPECT_LE(cap * 4, files) << files;
    EXPECT_GE(cap * 4 + 4, files > 1024 ? 1024 : files) << files;
    EXPECT_LE(cap, 256u) << files;
  }
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
}

}  // namespace
}  // namespace velorin
