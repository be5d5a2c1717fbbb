#pragma once
// Reaches a backend server (quillbit-backend serve) over HTTP/1.1, in the clear to a loopback host
// or over TLS to any host, checking the server's certificate. One worker thread sends every
// call in the order the game made it, so a blocking call also waits for the asynchronous ones made
// before it; a second connection holds the event stream (chat events, friend notifications) and
// fills a bounded local queue the client drains.
// A server that does not answer fails calls with "408" naming its address; after a failure, calls
// fail at once for `retryAfterMs` before the next try, so the game never stalls on every call.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sdk/backend/BackendTransport.h"

namespace httplib {
class Client;
}

namespace sdk {

struct HttpTransportOptions {
  std::string url;  // http://LOOPBACK:PORT or https://HOST[:PORT]
  int connectTimeoutMs = 1000;
  int answerTimeoutMs = 5000;
  int retryAfterMs = 3000;
  int eventWaitMs = 25000;  // how long the server may hold an event poll
  std::size_t maxQueuedEvents = 1000;
  // Told when the server stops answering (false) and when it answers again (true).
  std::function<void(bool answering)> onAvailability = {};
  // PEM file of the certificates an https:// server's chain must lead to; empty: the system's roots.
  std::string caFile = {};
};

class HttpTransport : public BackendTransport {
 public:
  struct Address {
    std::string host;
    int port = 0;
    bool secure = false;  // https://
  };
  // "http://HOST:PORT" with a loopback host (127.0.0.0/8, localhost, ::1), "https://HOST[:PORT]"
  // with any host name or address (port 443 when none is given), or nothing.
  static std::optional<Address> ParseUrl(const std::string& url);

  explicit HttpTransport(HttpTransportOptions options);
  ~HttpTransport() override;
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  // False when the URL was refused; every call then fails without any connection.
  bool IsUsable() const { return address_.has_value(); }

  BackendResult Exchange(const BackendRequest& request) override;
  std::future<BackendResult> ExchangeAsync(const BackendRequest& request) override;
  bool StreamsEvents() const override { return true; }
  void Listen(const std::string& session) override;
  std::vector<engine::Json> TakeChatEvents() override;
  std::vector<engine::Json> TakeNotifications() override;

 private:
  struct Job {
    BackendRequest request;
    std::promise<BackendResult> answer;
  };

  void Work();
  void Stream();
  BackendResult Send(httplib::Client& client, const BackendRequest& request);
  BackendResult Unreachable() const;
  // Unreachable(), or why a TLS connection was refused, for an httplib::Error.
  BackendResult Failed(int error) const;
  void MarkAnswering(bool answering);
  static void Keep(std::deque<engine::Json>& queue, const engine::Json& events, std::size_t limit);

  HttpTransportOptions options_;
  std::optional<Address> address_;

  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;

  std::mutex stateMutex_;
  std::int64_t quietUntilMs_ = 0;  // calls fail at once until then
  int answering_ = -1;             // unknown, 0 down, 1 up

  std::mutex streamMutex_;
  std::condition_variable streamChanged_;
  std::string listenSession_;
  std::uint64_t listenGeneration_ = 0;
  bool interrupted_ = false;
  bool polling_ = false;  // an event poll is on its way or waiting at the server
  std::deque<engine::Json> chatEvents_;
  std::deque<engine::Json> notifications_;
  std::unique_ptr<httplib::Client> streamClient_;
  std::thread streamer_;
};

}  // namespace sdk
