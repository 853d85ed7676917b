// Who is at the other end of a loopback connection, on Windows: the row of
// the table of TCP connections and its owner's user (under Wine as far as
// Wine goes: its rows name no owner, so there the token alone admits).
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>

#include "platform/connection_owner.h"
#include "platform/platform.h"

namespace velorin::platform {
namespace {

class Peer : public testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
    listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    int size = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    accepted = ::accept(listener, nullptr, nullptr);
    ASSERT_NE(accepted, INVALID_SOCKET);
  }
  void TearDown() override {
    ::closesocket(accepted);
    ::closesocket(client);
    ::closesocket(listener);
    ::WSACleanup();
  }
  SOCKET listener = INVALID_SOCKET, client = INVALID_SOCKET, accepted = INVALID_SOCKET;
};

TEST_F(Peer, TheConnectionsRowIsFound) {
  const std::optional<unsigned long> owner = connectionOwner(static_cast<long long>(accepted));
  ASSERT_TRUE(owner.has_value());
  const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  if (!wine) EXPECT_EQ(*owner, ::GetCurrentProcessId());
  // A socket with no peer has no row.
  EXPECT_EQ(connectionOwner(static_cast<long long>(listener)), std::nullopt);
}

TEST_F(Peer, AProcessOfThisUserIsKnownByItsToken) {
  EXPECT_TRUE(runsAsThisUser(::GetCurrentProcessId()));
  // Another process of the same user: a child, suspended until it is ended.
  wchar_t line[] = L"cmd.exe /c exit";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(::CreateProcessW(nullptr, line, nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr,
                               nullptr, &startup, &child));
  EXPECT_TRUE(runsAsThisUser(child.dwProcessId));
  ::TerminateProcess(child.hProcess, 0);
  ::WaitForSingleObject(child.hProcess, 5000);
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  EXPECT_FALSE(runsAsThisUser(0xFFFFFFF0u)) << "no such process";
}

TEST_F(Peer, ThisProgramsOwnConnectionIsAdmitted) {
  EXPECT_TRUE(peerIsSameUser(static_cast<long long>(accepted)));
  EXPECT_FALSE(peerIsSameUser(static_cast<long long>(listener)));
}

}  // namespace
}  // namespace velorin::platform
