// Who is at the other end of a loopback connection, by the kernel's table of
// TCP sockets: this program itself, and (when the tests run as root, which
// may start a process as another user) a program of another account.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/platform.h"

namespace velorin::platform {
namespace {

class Peer : public testing::Test {
 protected:
  void SetUp() override {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t size = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
  }
  void TearDown() override { ::close(listener); }

  // Connects from a child process, under `uid` when it is not -1, and
  // returns the accepted end; the child holds its end until `release`.
  int acceptFromChild(int uid) {
    if (::pipe(hold) != 0) return -1;
    child = ::fork();
    if (child == 0) {
      if (uid >= 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(2);
      int sock = ::socket(AF_INET, SOCK_STREAM, 0);
      if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(3);
      char byte;
      ::close(hold[1]);
      if (::read(hold[0], &byte, 1) < 0) ::_exit(4);  // holds on until the parent has asked
      ::_exit(0);
    }
    ::close(hold[0]);
    return ::accept(listener, nullptr, nullptr);
  }
  void release() {
    ::close(hold[1]);
    ::waitpid(child, nullptr, 0);
  }

  int listener = -1;
  sockaddr_in address{};
  int hold[2] = {-1, -1};
  pid_t child = -1;
};

TEST_F(Peer, AProgramOfTheSameUserIsAdmitted) {
  int accepted = acceptFromChild(-1);
  ASSERT_GE(accepted, 0);
  EXPECT_TRUE(peerIsSameUser(accepted));
  release();
  ::close(accepted);
  EXPECT_FALSE(peerIsSameUser(listener)) << "a socket with no peer";
}

TEST_F(Peer, AProgramOfAnotherUserIsNot) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can start a process as another user";
  int accepted = acceptFromChild(65534);
  ASSERT_GE(accepted, 0);
  EXPECT_FALSE(peerIsSameUser(accepted));
  release();
  ::close(accepted);
}

TEST(Names, CountInBytes) { EXPECT_FALSE(namesCountUtf16()); }

}  // namespace
}  // namespace velorin::platform
