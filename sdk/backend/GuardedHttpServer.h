#pragma once
// The HTTP library's server with our own framing in front: each connection is read by
// HttpRequestFramer (head and body limits, a deadline for each request, an idle limit between
// requests) and admitted by ConnectionGuard; only a whole request reaches the library, which
// routes it and writes the answer. In the clear or over TLS, with the same limits.
#include <httplib.h>

#include <functional>
#include <memory>
#include <string>

#include "sdk/backend/ConnectionGuard.h"
#include "sdk/backend/HttpRequestFramer.h"

namespace sdk {

struct GuardedHttpOptions {
  HttpFramingLimits framing;
  ConnectionLimits connections;
  int requestDeadlineMs = 5000;  // from a request's first byte to its last: "408"
  int idleMs = 5000;             // waiting for the next request: closed without a word
  int writeTimeoutMs = 5000;
  std::string eventPath = "/v1/events";
  // The body of a refusal the library never sees, for a status (400, 408, 413, 431, 503 ...).
  std::function<std::string(int status)> refusalBody;
};

// Serves one connection to the end; `process` hands a whole request to the library.
using ProcessRequest = std::function<bool(httplib::Stream& stream, bool closeConnection, bool& connectionClosed)>;
void ServeGuarded(const GuardedHttpOptions& options, ConnectionGuard& guard, int socket, void* sslContext,
                  const ProcessRequest& process, const std::function<bool()>& running);

template <typename Base>
class GuardedHttpServer : public Base {
 public:
  template <typename... Args>
  GuardedHttpServer(const GuardedHttpOptions& options, ConnectionGuard& guard, Args&&... args)
      : Base(std::forward<Args>(args)...), options_(options), guard_(guard) {}

 private:
  bool process_and_close_socket(socket_t socket) override {
    void* context = nullptr;
    if constexpr (std::is_same_v<Base, httplib::SSLServer>) context = this->ssl_context();
    ServeGuarded(
        options_, guard_, socket, context,
        [this](httplib::Stream& stream, bool close, bool& closed) {
          return this->process_request(stream, close, closed, nullptr);
        },
        [this] { return this->is_running(); });
    return true;
  }

  GuardedHttpOptions options_;
  ConnectionGuard& guard_;
};

}  // namespace sdk
