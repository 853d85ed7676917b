// The cap on open connections: past it the longest-idle connection is woken
// to close; a busy one never is.
#include "server/connection_cap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velorin {
namespace {

using Seat = ConnectionCap::Seat;

class Cap : public testing::Test {
 protected:
  // A cap of `size` whose wake-ups are written down.
  void SetUp() override { make(2); }
  void make(size_t size) {
    woken.clear();
    cap = std::make_unique<ConnectionCap>(size, [this](long long socket) { woken.push_back(socket); });
  }
  std::unique_ptr<Seat> open(long long socket) { return std::make_unique<Seat>(*cap, socket); }

  std::vector<long long> woken;
  std::unique_ptr<ConnectionCap> cap;
};

TEST_F(Cap, IdleConnectionsStayWhileThereIsRoom) {
  auto a = open(10), b = open(11);
  a->idle();
  b->idle();
  EXPECT_TRUE(woken.empty());
  EXPECT_TRUE(a->busy());
  EXPECT_TRUE(b->busy());
  EXPECT_EQ(cap->open(), 2u);
}

TEST_F(Cap, OneOpenedPastTheCapClosesTheLongestIdle) {
  auto a = open(10), b = open(11);
  b->idle();
  a->idle();
  auto c = open(12);
  EXPECT_EQ(woken, std::vector<long long>{11});
  EXPECT_FALSE(b->busy());
  EXPECT_TRUE(a->busy());
  EXPECT_EQ(cap->open(), 2u);
}

TEST_F(Cap, BusyConnectionsAreNeverClosedAndTheFirstToFallIdleMakesRoom) {
  auto a = open(10), b = open(11), c = open(12);
  EXPECT_TRUE(woken.empty());
  EXPECT_EQ(cap->open(), 3u);
  b->idle();
  EXPECT_EQ(woken, std::vector<long long>{11});
  c->idle();
  EXPECT_EQ(woken, std::vector<long long>{11});  // back at the cap
  EXPECT_EQ(cap->open(), 2u);
}

TEST_F(Cap, AConnectionWhoseClientSentIsPassedOver) {
  auto a = open(10), b = open(11);
  a->idle();
  b->idle();
  EXPECT_TRUE(a->busy());
  auto c = open(12);
  EXPECT_EQ(woken, std::vector<long long>{11});
  EXPECT_TRUE(a->busy());
}

TEST_F(Cap, ClosedConnectionsGiveTheirPlaceBack) {
  auto a = open(10), b = open(11);
  a->idle();
  b->idle();
  a.reset();
  auto c = open(12);
  EXPECT_TRUE(woken.empty());
  // One chosen to close counts once, whenever its thread gets to close it.
  auto d = open(13);
  EXPECT_EQ(woken, std::vector<long long>{11});
  b.reset();
  EXPECT_EQ(cap->open(), 2u);
  c.reset();
  d.reset();
  EXPECT_EQ(cap->open(), 0u);
}

TEST_F(Cap, ChosenConnectionsStayClosedWhenTheyFallIdleAgain) {
  make(1);
  auto a = open(10);
  a->idle();
  auto b = open(11);
  EXPECT_EQ(woken, std::vector<long long>{10});
  a->idle();  // its thread has not looked yet
  EXPECT_FALSE(a->busy());
  b->idle();
  EXPECT_EQ(woken, std::vector<long long>{10});
  EXPECT_TRUE(b->busy());
}

}  // namespace
}  // namespace velorin
