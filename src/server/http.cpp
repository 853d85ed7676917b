// The HTTP listener over cpp-httplib: our own socket options (no port
// sharing), a thread per connection that sleeps until its client sends, a
// 5-second limit on reading a request's headers, counted from its start, and
// a 10-second limit on its body, from the end of its headers. Past a cap of
// open connections, the longest-idle kept-alive one is closed to make room.
// The library parses requests and writes replies; the connection loop and
// the socket reads and writes under it are ours, and reach into the library
// only through http_internals.h. Every reply is bounded by what the handler
// made: ranges are not served (the whole reply goes out), and a connection
// closes after an error reply.
#include "server/http.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/platform.h"
#include "server/connection_cap.h"
#include "server/http_internals.h"

namespace velorin {
namespace {

namespace internals = httplib_internals;
using Clock = std::chrono::steady_clock;

// The whole of a request's headers must arrive within this time of its start.
constexpr auto kHeaderLimit = std::chrono::seconds(5);
// Its body, within this time of the end of its headers: 64 KB, the largest
// body the program takes, then needs 6.5 KB a second. Past it the request is
// dropped unanswered.
constexpr auto kBodyLimit = std::chrono::seconds(10);

// Thrown by a body read that did not get the whole body (its time ran out,
// or the client stopped sending): the request is not served.
struct BodyNotWhole {};

// One client connection, as the library's stream. Reads wait for the client
// without a limit, except for a request's headers and body, which must
// arrive before their deadline. Writes gather until the stream waits for its
// client or the request is done, so a small reply leaves in one packet.
class Connection final : public httplib::Stream {
 public:
  Connection(socket_t sock, ConnectionCap::Seat& seat)
      : sock_(sock), seat_(seat), sameUser_(platform::peerIsSameUser(static_cast<long long>(sock))) {}

  // Whether the program at the other end runs as this program's user; asked
  // once, when the connection was accepted.
  bool sameUser() const { return sameUser_; }

  // Whether the client has closed its end while its request is being served.
  bool clientGone() const {
    if (start_ < end_) return false;  // it sent more: it is there
    if (internals::waitForInput(sock_, std::chrono::milliseconds(0)) <= 0) return false;
    char byte;
    return ::recv(sock_, &byte, 1, MSG_PEEK) <= 0;  // its end, or a reset
  }

  // Set once an error reply has been written: the connection closes after it.
  bool closeAfterReply = false;

  // From now, the request's headers have kHeaderLimit to arrive; when they
  // do not, the library still answers 400.
  void limitHeaders() { limit(kHeaderLimit, false); }
  // From now, its body has kBodyLimit; when it does not arrive, nothing more
  // is written.
  void limitBody() { limit(kBodyLimit, true); }
  // Whether a read failed because the time was up.
  bool expired() const { return expired_; }

  // Sleeps until the client sends the next request (true) or closes (false);
  // an idle connection has no time limit, but may be closed to make room.
  bool awaitRequest() {
    deadline_.reset();
    if (!flush()) return false;
    if (start_ < end_) return true;
    seat_.idle();
    ssize_t n = receive();
    bool kept = seat_.busy();
    return kept && n > 0;
  }

  // Sends what the writes gathered; false once sending has failed.
  bool flush() {
    size_t sent = 0;
    while (!failed_ && sent < out_.size()) {
      ssize_t n = internals::sendSome(sock_, out_.data() + sent, out_.size() - sent);
      if (n <= 0) failed_ = true;
      else sent += static_cast<size_t>(n);
    }
    out_.clear();
    return !failed_;
  }

  bool is_readable() const override { return start_ < end_; }
  bool is_writable() const override { return !failed_; }

  ssize_t read(char* ptr, size_t size) override {
    if (start_ == end_) {
      ssize_t n = receive();
      if (n <= 0) return n;
    }
    size_t n = std::min(size, end_ - start_);
    std::memcpy(ptr, in_ + start_, n);
    start_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (failed_) return -1;
    if (out_.size() + size <= kGather) {
      out_.append(ptr, size);
      return static_cast<ssize_t>(size);
    }
    // A large body goes out straight after what was gathered before it.
    if (!flush()) return -1;
    ssize_t n = internals::sendSome(sock_, ptr, size);
    if (n <= 0) failed_ = true;
    return failed_ ? -1 : n;
  }

  // The library puts the addresses into the request's headers, where
  // nothing of the program reads them: they are not looked up.
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }

  socket_t socket() const override { return sock_; }

 private:
  static constexpr size_t kGather = 16 * 1024;

  void limit(Clock::duration time, bool silent) {
    deadline_ = Clock::now() + time;
    silentOnExpiry_ = silent;
  }

  // Refills the empty input buffer: the byte count, 0 when the client has
  // closed, -1 on failure or when the deadline has passed.
  ssize_t receive() {
    if (!flush()) return -1;  // the client may wait for it (100 Continue)
    if (deadline_ && !readableBeforeDeadline()) return -1;
    ssize_t n = internals::receiveSome(sock_, in_, sizeof in_);
    start_ = 0;
    end_ = n > 0 ? static_cast<size_t>(n) : 0;
    return n;
  }

  // Waits for input until the deadline; the socket itself blocks without one.
  bool readableBeforeDeadline() {
    for (;;) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - Clock::now());
      if (left.count() <= 0) {
        expired_ = true;
        if (silentOnExpiry_) failed_ = true;
        return false;
      }
      auto ready = internals::waitForInput(sock_, left);
      if (ready > 0) return true;  // data, the end, or an error: the read tells
      if (ready < 0) return false;
    }
  }

  socket_t sock_;
  ConnectionCap::Seat& seat_;
  bool sameUser_;
  std::optional<Clock::time_point> deadline_;
  bool silentOnExpiry_ = false;
  bool expired_ = false;
  bool failed_ = false;
  char in_[16 * 1024];
  size_t start_ = 0, end_ = 0;
  std::string out_;
};

// The connection whose request this thread serves; the library's handlers
// run on the connection's own thread.
thread_local Connection* current = nullptr;

// What the program never serves, taken off a request before it is routed. A
// range would have the library build one copy of the reply per range (the
// page is 230 KB; a request may name thousands), so the whole reply goes out
// instead, as HTTP allows. A multipart body is read as the bytes it is,
// which no operation takes for JSON, instead of by the library's form
// parser, which the handlers do not set up.
void takeOffUnserved(httplib::Request& in) {
  in.ranges.clear();
  in.headers.erase("Range");
  if (in.is_multipart_form_data()) in.headers.erase("Content-Type");
}

// The library's server with our connection loop. Its own loop polls every
// idle connection every 10 ms, restarts the header limit at every read and
// closes a connection after 5 requests; ours sleeps in the kernel until the
// client sends, and keeps a connection for as long as the client does, or
// until the cap needs its place.
class Server final : public internals::ServerWithOwnLoop {
 public:
  Server()
      : cap_(connectionCapForThisProcess(),
             [](long long sock) { internals::shutDown(static_cast<socket_t>(sock)); }) {}

 private:
  void serveConnection(socket_t sock) override {
    {
      ConnectionCap::Seat seat(cap_, static_cast<long long>(sock));
      Connection connection(sock, seat);
      current = &connection;
      // A new connection's first request starts with the connection.
      connection.limitHeaders();
      for (;;) {
        bool closed = false;
        bool ok = serveRequest(connection, closed, [&connection](httplib::Request& in) {
          connection.limitBody();
          takeOffUnserved(in);
        });
        if (!connection.flush() || !ok || closed || connection.expired()) break;
        if (connection.closeAfterReply) break;
        if (!connection.awaitRequest()) break;
        connection.limitHeaders();
      }
      current = nullptr;
    }
    internals::shutDown(sock);
    internals::closeSocket(sock);
  }

  ConnectionCap cap_;
};

// Every connection gets a thread of its own: a PDF export holds its request
// for up to a minute while the browser fetches the print page on another.
class ThreadPerConnection : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { std::thread(std::move(fn)).detach(); }
  void shutdown() override {}
};

// The library's default options add SO_REUSEPORT, which would let a second
// instance share the port; ours keep the port to one listener.
void socketOptions(socket_t sock) {
  platform::setListenerOptions(static_cast<long long>(sock));
}

std::string rawQuery(const std::string& target) {
  size_t mark = target.find('?');
  return mark == std::string::npos ? "" : target.substr(mark + 1);
}

void serveOne(const Handler& handler, const httplib::Request& in, httplib::Response& out,
              const httplib::ContentReader* reader) {
  Request request;
  request.method = in.method;
  request.path = in.path;
  request.query = rawQuery(in.target);
  request.host = in.get_header_value("Host");
  request.sameUser = current && current->sameUser();
  request.clientGone = [] { return current && current->clientGone(); };
  request.header = [&in](const std::string& name) { return in.get_header_value(name); };
  request.queryValue = [&in](const std::string& name) { return in.get_param_value(name); };
  bool read = false;
  request.readBody = [&](size_t limit) {
    Body body;
    if (read) return body;
    read = true;
    // Without a length or chunks there is no body (HTTP/1.1); asking the
    // library would wait for the client to close the connection.
    if (!in.has_header("Content-Length") && !in.has_header("Transfer-Encoding")) return body;
    if (!reader) {
      body.bytes = in.body.substr(0, limit);
      body.truncated = in.body.size() > limit;
      return body;
    }
    bool whole = (*reader)([&](const char* data, size_t size) {
      size_t room = limit - body.bytes.size();
      if (size > room) body.truncated = true;
      body.bytes.append(data, std::min(size, room));
      return true;  // the rest is drained, so the connection stays usable
    });
    if (!whole) throw BodyNotWhole{};
    return body;
  };

  Reply reply;
  try {
    handler(request, reply);
    // A body that the handler did not read must still arrive, in time.
    if (!read) request.readBody(0);
  } catch (const BodyNotWhole&) {
    // A body that stops short or comes too slowly is never served, and the
    // handler's reply is dropped. When the body's time ran out, the
    // connection writes nothing more and is closed.
    out.status = 400;
    return;
  }

  // Replies stay uncompressed: on loopback compression only costs time (the
  // library would brotli-compress the 230 KB studio page anew for every
  // request, about 200 ms). It compresses when the request accepts it, and
  // the request object is the library's own, not a constant.
  const_cast<httplib::Request&>(in).headers.erase("Accept-Encoding");

  out.status = reply.status;
  const auto& shared = reply.sharedBody;
  // A shared body is written from where it lies, without a copy per reply.
  bool fromShared = shared && !shared->empty();
  std::string type;
  for (auto& [name, value] : reply.headers) {
    if (fromShared && name == "Content-Type") type = value;
    else out.set_header(name, value);
  }
  if (fromShared) {
    out.set_content_provider(shared->size(), type,
                             [shared](size_t offset, size_t length, httplib::DataSink& sink) {
                               return sink.write(shared->data() + offset, length);
                             });
  } else {
    out.body = shared ? *shared : std::move(reply.body);
  }
}

}  // namespace

struct HttpServer::Impl {
  Server server;
};

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {
  auto& server = impl_->server;
  server.new_task_queue = [] { return new ThreadPerConnection; };
  server.set_socket_options(socketOptions);
  // Reads and writes block without a time limit (0 leaves the sockets'
  // own time-outs off); the connection loop enforces the header limit.
  server.set_read_timeout(0, 0);
  server.set_write_timeout(0, 0);
  // The accept loop waits in poll before each accept on Windows (and here,
  // once it has an interval): an hour, so an idle listener never wakes.
  server.set_idle_interval(3600, 0);
  // Connections stay open for as long as their clients keep them, so the
  // library's "Keep-Alive: timeout=5, max=5" would be untrue.
  // After an error reply (the handlers' own, or the library's for a request
  // it cannot read) the connection is closed, and the reply says so.
  server.set_post_routing_handler([](const httplib::Request&, httplib::Response& out) {
    out.headers.erase("Keep-Alive");
    if (out.status >= 400) {
      if (!out.has_header("Connection")) out.set_header("Connection", "close");
      if (current) current->closeAfterReply = true;
    }
  });
  // Nothing of an exception's text reaches the client.
  server.set_exception_handler([](const httplib::Request&, httplib::Response& out, std::exception_ptr) {
    out.status = 500;
    out.headers.clear();
    out.set_content("internal error\n", "text/plain; charset=utf-8");
  });
}

HttpServer::~HttpServer() = default;

bool HttpServer::bind(const std::string& host, int port) {
  return impl_->server.bind_to_port(host, port);
}

void HttpServer::serve(Handler handler) {
  auto& server = impl_->server;
  auto plain = [handler](const httplib::Request& in, httplib::Response& out) {
    serveOne(handler, in, out, nullptr);
  };
  auto withBody = [handler](const httplib::Request& in, httplib::Response& out,
                            const httplib::ContentReader& reader) {
    serveOne(handler, in, out, &reader);
  };
  const char* any = ".*";
  server.Get(any, plain);
  server.Post(any, withBody);
  server.Put(any, plain);
  server.Patch(any, plain);
  server.Delete(any, plain);
  server.Options(any, plain);
  server.listen_after_bind();
}

}  // namespace velorin
