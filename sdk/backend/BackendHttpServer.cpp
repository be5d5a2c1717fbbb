#include "sdk/backend/BackendHttpServer.h"

#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Log.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/backend/BackendHttpRequest.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/ConnectionPool.h"
#include "sdk/backend/GuardedHttpServer.h"
#include "sdk/backend/LoopbackHost.h"

namespace sdk {
namespace {

using engine::Json;
using Clock = std::chrono::steady_clock;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

void Answer(httplib::Response& response, const BackendResult& result) {
  response.set_content(result.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

// A request the service never saw: the HTTP status, and the same in a result body for the client.
void Refuse(httplib::Response& response, int status, const std::string& code, const std::string& message) {
  response.status = status;
  Answer(response, BackendResult::Fail(std::to_string(status), code, message));
}

}  // namespace

BackendHttpServer::BackendHttpServer(BackendService& service, BackendHttpServerOptions options)
    : service_(service),
      options_(std::move(options)),
      guard_({options_.maxConnections, options_.maxPerAddress, options_.maxWaiting, options_.maxEventStreams}) {
  // Our own framing reads every request before the library sees it (the library's reads have no
  // limit on headers, none on chunked bodies, and read a declared body whole before refusing it).
  GuardedHttpOptions guarded;
  guarded.framing = {options_.maxHeadBytes, options_.maxBodyBytes};
  guarded.connections = {options_.maxConnections, options_.maxPerAddress, options_.maxWaiting, options_.maxEventStreams};
  guarded.requestDeadlineMs = options_.readTimeoutMs;
  guarded.idleMs = options_.idleMs;
  guarded.writeTimeoutMs = options_.readTimeoutMs;
  guarded.refusalBody = [](int status) {
    const char* code = status == 413 ? "TooLarge" : status == 431 ? "HeadersTooLarge" : status == 408 ? "TooSlow"
                       : status == 503 ? "Busy" : "HttpError";
    return BackendResult::Fail(std::to_string(status), code, "request refused").ToJson().dump();
  };
  if (Encrypted()) {
    server_ = std::make_unique<GuardedHttpServer<httplib::SSLServer>>(guarded, guard_, options_.tlsCertFile.c_str(),
                                                                       options_.tlsKeyFile.c_str());
  } else {
    server_ = std::make_unique<GuardedHttpServer<httplib::Server>>(guarded, guard_);
  }
  auto& server = *server_;
  // Far above what the connection caps let in: the caps decide, never a queue for threads.
  const int threads = options_.maxConnections + options_.maxEventStreams + 64;
  server.new_task_queue = [threads] { return new ConnectionPool(threads); };
  server.set_tcp_nodelay(true);
  server.set_keep_alive_max_count(std::size_t(1) << 30);
  server.set_payload_max_length(options_.maxBodyBytes);
  server.set_socket_options([this](socket_t socket) {
    int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    if (listenSocket_ < 0) listenSocket_ = socket;
  });
  server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (!response.body.empty()) return;
    const int status = response.status;
    Refuse(response, status, status == 413 ? "TooLarge" : "HttpError", "request refused");
  });
  server.Post(R"(/v1/calls/([A-Za-z]+))",
              [this](const httplib::Request& request, httplib::Response& response) { Call(request, response); });
  server.Get("/v1/events",
             [this](const httplib::Request& request, httplib::Response& response) { Events(request, response); });

  service_.SetEventListener([this](const std::string& token) { Wake(token); });
}

BackendHttpServer::~BackendHttpServer() {
  Stop();
  // Bound but never served: the library only closes the socket it listened on itself.
  if (!running_ && listenSocket_ >= 0) ::close(listenSocket_);
  service_.SetEventListener({});
  if (sweeper_.joinable()) sweeper_.join();
}

int BackendHttpServer::Bind() {
  if (!Encrypted() && !IsLoopbackHost(options_.host)) {
    engine::Log::Error("backend server: " + options_.host + " is not a loopback address and needs a TLS certificate and key");
    return -1;
  }
  if (Encrypted() && !server_->is_valid()) {
    engine::Log::Error("backend server: the TLS certificate " + options_.tlsCertFile + " or its key " +
                       options_.tlsKeyFile + " cannot be read, or they do not match");
    return -1;
  }
  // "[::1]" is how an address with colons is written beside a port; the resolver takes it bare.
  std::string host = options_.host == "localhost" ? "127.0.0.1" : options_.host;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  int port = options_.port;
  if (port == 0) {
    port = server_->bind_to_any_port(host);
  } else if (!server_->bind_to_port(host, port)) {
    port = -1;
  }
  if (port < 0) return -1;
  // The library listens with a backlog of 5; a room of players connecting at once needs more.
  if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
  sweeper_ = std::thread([this] { SweepOffline(); });
  return port;
}

void BackendHttpServer::Run() {
  {
    std::lock_guard lock(waitMutex_);
    if (stopping_) return;
    running_ = true;
  }
  server_->listen_after_bind();
  finished_ = true;
}

void BackendHttpServer::Stop() {
  bool running = false;
  {
    std::lock_guard lock(waitMutex_);
    stopping_ = true;
    running = running_;
  }
  waitChanged_.notify_all();
  sweeperWake_.notify_all();
  guard_.Stop();
  // A stop that comes as Run() begins must wait until the server listens, or it would be missed.
  while (running && !finished_ && !server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server_->stop();
}

void BackendHttpServer::Call(const httplib::Request& request, httplib::Response& response) {
  BackendHttpCall call =
      ReadBackendCall(request.matches[1].str(), request.get_header_value("Authorization"), request.body);
  if (!call.Accepted()) return Refuse(response, call.status, call.code, call.message);
  const std::string token = call.request.session;
  const bool joining = call.request.call == BackendCall::ChatJoin;
  // The answer leaves only after the service has committed what the call wrote.
  const BackendResult result = service_.Handle(call.request);
  if (joining && result.isSuccess) Touch(token);
  Answer(response, result);
}

void BackendHttpServer::Events(const httplib::Request& request, httplib::Response& response) {
  const std::string token = BearerToken(request.get_header_value("Authorization"));
  // A live game polls again well inside the offline time; a killed one's last poll may still wait,
  // so only the start of a poll counts as a sign of life.
  const int waitMs = std::min({options_.eventWaitMs, 25000, options_.offlineAfterMs / 2});
  const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  // A client polls once at a time; an earlier poll of the session still here was given up by its
  // client (cut short, or its connection lost), and what it took would go nowhere: it steps aside.
  std::uint64_t poll = 0;
  {
    std::lock_guard lock(waitMutex_);
    Waiters& waiters = waiters_[token];
    ++waiters.count;
    poll = ++waiters.newestPoll;
  }
  waitChanged_.notify_all();
  Touch(token);
  Json chat = Json::array();
  Json notes = Json::array();
  BackendResult refused;
  for (;;) {
    std::uint64_t seen = 0;
    {
      std::lock_guard lock(waitMutex_);
      if (waiters_[token].newestPoll != poll) break;
      seen = waiters_[token].generation;
    }
    // The service's lock is taken and let go inside the call; nothing waits while holding it.
    BackendResult taken = service_.TakeEvents(token);
    if (!taken.isSuccess) {
      refused = std::move(taken);
      break;
    }
    for (auto& event : taken.body["chat"]) chat.push_back(std::move(event));
    for (auto& note : taken.body["notifications"]) notes.push_back(std::move(note));
    if (!chat.empty() || !notes.empty()) break;
    std::unique_lock lock(waitMutex_);
    const bool woken = waitChanged_.wait_until(lock, deadline, [&] {
      return stopping_ || waiters_[token].generation != seen || waiters_[token].newestPoll != poll;
    });
    if (!woken || stopping_) break;
  }
  {
    std::lock_guard lock(waitMutex_);
    auto it = waiters_.find(token);
    if (it != waiters_.end() && --it->second.count <= 0) waiters_.erase(it);
  }
  if (!refused.statusCode.empty()) return Answer(response, refused);
  Answer(response, BackendResult::Ok({{"chat", std::move(chat)}, {"notifications", std::move(notes)}}));
}

void BackendHttpServer::Wake(const std::string& token) {
  {
    std::lock_guard lock(waitMutex_);
    auto it = waiters_.find(token);
    if (it == waiters_.end()) return;  // nobody waits: the next poll finds the event queued
    ++it->second.generation;
  }
  waitChanged_.notify_all();
}

void BackendHttpServer::Touch(const std::string& token) {
  if (token.empty()) return;
  std::lock_guard lock(seenMutex_);
  lastSeenMs_[token] = NowMs();
}

void BackendHttpServer::SweepOffline() {
  const auto period = std::chrono::milliseconds(std::clamp(options_.offlineAfterMs / 4, 50, 1000));
  for (;;) {
    {
      std::unique_lock lock(waitMutex_);
      if (sweeperWake_.wait_for(lock, period, [this] { return stopping_; })) return;
    }
    std::vector<std::string> gone;
    {
      std::lock_guard lock(seenMutex_);
      const std::int64_t now = NowMs();
      for (auto it = lastSeenMs_.begin(); it != lastSeenMs_.end();) {
        if (now - it->second > options_.offlineAfterMs) {
          gone.push_back(it->first);
          it = lastSeenMs_.erase(it);
        } else {
          ++it;
        }
      }
    }
    // The member's game is gone: its channel sees it go offline, as after a lost connection.
    for (const auto& token : gone) service_.Handle({BackendCall::ChatReset, token, Json::object()});
  }
}

}  // namespace sdk
