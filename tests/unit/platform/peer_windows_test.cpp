// Who is at the other end of a loopback connection, on Windows (under Wine
// as far as Wine's table of TCP connections and its process tokens go).
#include <gtest/gtest.h>
#include <winsock2.h>

#include "platform/platform.h"

namespace velorin::platform {
namespace {

class Peer : public testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
  }
  void TearDown() override { ::WSACleanup(); }
};

TEST_F(Peer, ThisProgramsOwnConnectionIsItsOwnUsers) {
  SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  int size = sizeof address;
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  SOCKET client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  SOCKET accepted = ::accept(listener, nullptr, nullptr);
  ASSERT_NE(accepted, INVALID_SOCKET);

  EXPECT_TRUE(peerIsSameUser(static_cast<long long>(accepted)));
  // A socket with no peer has no owner to ask.
  EXPECT_FALSE(peerIsSameUser(static_cast<long long>(listener)));

  ::closesocket(accepted);
  ::closesocket(client);
  ::closesocket(listener);
}

TEST_F(Peer, NamesCountInUtf16Units) { EXPECT_TRUE(namesCountUtf16()); }

}  // namespace
}  // namespace velorin::platform
