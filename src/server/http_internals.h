// The one place where the program reaches past cpp-httplib's public
// interface; only http.cpp includes it. None of these is promised to stay as
// it is from one version of the library to the next, so CMake accepts only
// the version this was written against (cmake/httplib-version.cmake): an upgrade
// means reading each of them again in the new header.
//
// Each one names the service tests (tests/service/) that go through it.
#pragma once

// The library's compile-time settings. poll (WSAPoll on Windows) instead of
// select, which cannot watch sockets numbered past FD_SETSIZE. A full-size
// listen queue: with the library's 5, connections that arrive together lose
// their SYN and wait a second for its retry.
#define CPPHTTPLIB_USE_POLL
#define CPPHTTPLIB_LISTEN_BACKLOG SOMAXCONN
#include <httplib.h>

#include <chrono>
#include <functional>

namespace velorin::httplib_internals {

// ---- socket calls (httplib::detail) --------------------------------------
// The library's thin wrappers of the system's socket calls: they retry on
// EINTR and cover Winsock's differences, so http.cpp needs no platform
// branch of its own.

// send(): every reply. Every service test; the 230 KB studio page goes out
// past the gathered writes (routes.test.mjs, "the studio page carries…").
inline ssize_t sendSome(socket_t sock, const char* data, size_t size) {
  return httplib::detail::send_socket(sock, data, size, 0);
}

// recv(): every request. Every service test; several requests in one read
// (connections.test.mjs, "requests sent together…").
inline ssize_t receiveSome(socket_t sock, char* data, size_t size) {
  return httplib::detail::read_socket(sock, data, size, 0);
}

// poll() for input, at most `wait`: the header and body limits
// (connections.test.mjs, "headers trickled…" and "bodies trickled…").
// Positive when there is input, the end or an error; 0 when the time ran out.
inline int waitForInput(socket_t sock, std::chrono::milliseconds wait) {
  // The library takes seconds and microseconds.
  return static_cast<int>(httplib::detail::select_read(sock, 0, wait.count() * 1000));
}

// shutdown() both ways: before every close (every service test: request()
// in lib/program.mjs reads each reply up to the end of its connection), and
// to wake the blocked read of an idle connection chosen to close to make room
// (flood.test.mjs).
inline void shutDown(socket_t sock) { httplib::detail::shutdown_socket(sock); }

// close() (closesocket() on Windows): every connection's end. flood.test.mjs
// keeps 1,100 connections coming under a 1,024-descriptor limit, which only
// holds while closed connections give their descriptors back.
inline void closeSocket(socket_t sock) { httplib::detail::close_socket(sock); }

// ---- the server's connection loop ----------------------------------------
// The library's accept loop calls its private virtual
// Server::process_and_close_socket on the connection's thread (the task
// queue's); that runs the library's own keep-alive loop, which polls every
// idle connection every 10 ms and closes it after 5 requests. This replaces
// it with serveConnection(). Inside it, Server::process_request (protected)
// reads one request, routes it and writes its reply, and calls back once the
// request's headers have been read. Every service test goes through both;
// connections.test.mjs's tests depend on their details (limits from a
// request's start, idle connections kept, pipelined requests in order).
class ServerWithOwnLoop : public httplib::Server {
 protected:
  // Serves one accepted connection until it ends, and closes it.
  virtual void serveConnection(socket_t sock) = 0;

  // One request read from `stream` and answered on it: false when the
  // connection cannot serve another; `closed` when the client asked to close.
  bool serveRequest(httplib::Stream& stream, bool& closed, const std::function<void()>& headersRead) {
    return process_request(stream, false, closed, [&headersRead](httplib::Request&) { headersRead(); });
  }

 private:
  bool process_and_close_socket(socket_t sock) final {
    serveConnection(sock);
    return true;  // the accept loop does not look at it
  }
};

}  // namespace velorin::httplib_internals
