#pragma once
// Serves one BackendService over HTTP/1.1, so several game processes share it: in the clear on a
// loopback address, or over TLS (given a certificate and its key) on any address.
//   POST /v1/calls/NAME   the call's arguments as a JSON object, the session in "Authorization: Bearer";
//                         answers the result's wire form (BackendResult::ToJson). The service's own
//                         status codes stay in that body; HTTP statuses are only for requests that
//                         never reach the service (400 malformed, 404 unknown call, 408 too slow,
//                         413 too large, 431 headers too large, 503 busy).
//   GET /v1/events        the session's chat events and friend notifications, at once when some are
//                         queued, otherwise after waiting up to the event wait:
//                         {"chat": [...], "notifications": [...]} in a result's wire form.
// A session that has stopped polling for `offlineAfterMs` leaves its chat channel as gone offline.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "sdk/backend/ConnectionGuard.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace sdk {

class BackendService;

struct BackendHttpServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;                                // 0: any free port
  // Connections waiting for or in a call; past it the one waiting longest is closed, else "503".
  int maxConnections = 256;
  int maxPerAddress = 128;                     // the same from one client address: "503"
  int maxWaiting = 128;                        // waiting for a whole request; past it the longest goes
  int maxEventStreams = 4096;                  // inside an event poll, counted apart: "503"
  std::size_t maxBodyBytes = 4u << 20;         // above the service's 1 MiB row limit: "413"
  std::size_t maxHeadBytes = 16u << 10;        // request line and headers: "431"
  int readTimeoutMs = 5000;                    // from a request's first byte to its last: "408"
  int idleMs = 5000;                           // a kept connection with no request closes
  int eventWaitMs = 25000;
  int offlineAfterMs = 60000;
  // PEM files; with both set the server speaks only TLS. Without them only loopback hosts are served.
  std::string tlsCertFile;
  std::string tlsKeyFile;
};

class BackendHttpServer {
 public:
  BackendHttpServer(BackendService& service, BackendHttpServerOptions options);
  ~BackendHttpServer();
  BackendHttpServer(const BackendHttpServer&) = delete;
  BackendHttpServer& operator=(const BackendHttpServer&) = delete;

  // Binds the address; the port bound, or -1 (a non-loopback host without TLS is refused, and so is
  // a certificate or key that cannot be read).
  int Bind();
  // Serves until Stop(); the requests in flight finish first.
  void Run();
  // Safe from any thread, and from a signal-waiting one.
  void Stop();
  // The connections open now, by what they are doing.
  ConnectionGuard::Counts Connections() { return guard_.Current(); }

 private:
  struct Waiters {
    std::uint64_t generation = 0;
    int count = 0;
    std::uint64_t newestPoll = 0;  // only the session's newest poll takes its events
  };

  bool Encrypted() const { return !options_.tlsCertFile.empty() && !options_.tlsKeyFile.empty(); }
  void Call(const httplib::Request& request, httplib::Response& response);
  void Events(const httplib::Request& request, httplib::Response& response);
  void Wake(const std::string& token);
  void Touch(const std::string& token);
  void SweepOffline();

  BackendService& service_;
  BackendHttpServerOptions options_;
  ConnectionGuard guard_;
  std::unique_ptr<httplib::Server> server_;
  int listenSocket_ = -1;

  std::mutex waitMutex_;
  std::condition_variable waitChanged_;
  std::map<std::string, Waiters> waiters_;  // token -> polls waiting for it
  bool stopping_ = false;
  bool running_ = false;
  std::atomic<bool> finished_{false};

  std::mutex seenMutex_;
  std::map<std::string, std::int64_t> lastSeenMs_;  // token -> steady ms of its last poll or join
  std::thread sweeper_;
  std::condition_variable sweeperWake_;
};

}  // namespace sdk
