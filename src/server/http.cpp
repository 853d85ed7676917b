// The HTTP listener over cpp-httplib: our own socket options (no port
// sharing), a thread per connection, a 5-second limit on reading a request.
#include "server/http.h"

#include <httplib.h>

#include "platform/platform.h"

#include <thread>

namespace velorin {
namespace {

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
    (*reader)([&](const char* data, size_t size) {
      size_t room = limit - body.bytes.size();
      if (size > room) body.truncated = true;
      body.bytes.append(data, std::min(size, room));
      return true;  // the rest is drained, so the connection stays usable
    });
    return body;
  };

  Reply reply;
  handler(request, reply);

  // Replies stay uncompressed: on loopback compression only costs time (the
  // library would brotli-compress the 230 KB studio page anew for every
  // request, about 200 ms). It compresses when the request accepts it, and
  // the request object is the library's own, not a constant.
  const_cast<httplib::Request&>(in).headers.erase("Accept-Encoding");
  if (!read) request.readBody(0);

  out.status = reply.status;
  for (auto& [name, value] : reply.headers) out.set_header(name, value);
  out.body = std::move(reply.body);
}

}  // namespace

struct HttpServer::Impl {
  httplib::Server server;
};

HttpServer::HttpServer() : impl_(std::make_unique<Impl>()) {
  auto& server = impl_->server;
  server.new_task_queue = [] { return new ThreadPerConnection; };
  server.set_socket_options(socketOptions);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(24 * 3600, 0);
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
