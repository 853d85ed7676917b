// The open connections, and which of them sit idle between requests. Past a
// cap, the longest-idle one is closed to make room: a client that holds a
// thousand kept-alive connections cannot use up the process's descriptors
// and lock every later client out. A connection in the middle of a request
// is never the one closed; a browser whose idle connection was closed opens a
// new one by itself.
#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>

namespace velorin {

class ConnectionCap {
 public:
  // `wake` makes the blocked read of an idle connection (given by its socket)
  // return at once, so that its own thread closes it.
  ConnectionCap(size_t cap, std::function<void(long long socket)> wake);
  ConnectionCap(const ConnectionCap&) = delete;
  ConnectionCap& operator=(const ConnectionCap&) = delete;

  // One open connection, from its accept to its close, kept by the thread
  // that serves it. Opening one past the cap closes the longest-idle.
  class Seat {
   public:
    Seat(ConnectionCap& cap, long long socket);
    ~Seat();
    Seat(const Seat&) = delete;
    Seat& operator=(const Seat&) = delete;

    // The connection waits for its client's next request: from now it may be
    // chosen to close (and is at once, when it is the one over the cap).
    void idle();
    // Its client has sent or closed: false when the connection was chosen
    // to close while it waited (whatever arrived is then dropped), else it
    // is busy again and cannot be chosen.
    bool busy();

   private:
    friend class ConnectionCap;
    ConnectionCap& cap_;
    long long socket_;
    bool listed_ = false;   // in the idle list
    bool closing_ = false;  // chosen to close
    std::list<Seat*>::iterator place_;
  };

  // Open connections that have not been chosen to close.
  size_t open();

 private:
  // Closes the longest-idle connections while there are more than the cap.
  // Called with mu_ held, so that a chosen connection's socket stays open
  // until it has been woken.
  void makeRoom();

  std::mutex mu_;
  const size_t cap_;
  const std::function<void(long long)> wake_;
  size_t open_ = 0;
  std::list<Seat*> idle_;  // the longest idle first
};

// The cap for this process: 256 connections (a browser keeps six to one
// host), fewer where the process may open few files, so that connections in
// the middle of a request and the program's own files have room past it.
size_t connectionCapForThisProcess();

}  // namespace velorin
