#pragma once
// A client that speaks HTTP by hand over one loopback socket, for tests that play a hostile or
// broken client: any bytes, at any pace, from any loopback source address (127.0.0.0/8 is all this
// machine, so a test can be "another client" by binding 127.0.0.2 ...). Every wait has an upper
// bound far above what a loaded machine needs; none is the thing tested.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::testing {

class RawHttpClient {
 public:
  // Connects to 127.0.0.1:port (or ::1 when `source` has a colon) from `source`.
  RawHttpClient(int port, const std::string& source = "127.0.0.1") {
    const bool six = source.find(':') != std::string::npos;
    fd_ = ::socket(six ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    int yes = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
    bool ok = false;
    if (six) {
      sockaddr_in6 local{};
      local.sin6_family = AF_INET6;
      inet_pton(AF_INET6, source.c_str(), &local.sin6_addr);
      sockaddr_in6 remote = local;
      remote.sin6_port = htons(static_cast<std::uint16_t>(port));
      ok = ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) == 0;
    } else {
      sockaddr_in local{};
      local.sin_family = AF_INET;
      inet_pton(AF_INET, source.c_str(), &local.sin_addr);
      sockaddr_in remote{};
      remote.sin_family = AF_INET;
      remote.sin_port = htons(static_cast<std::uint16_t>(port));
      remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      ok = ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof(local)) == 0 &&
           ::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof(remote)) == 0;
    }
    if (!ok) Close();
  }
  ~RawHttpClient() { Close(); }
  RawHttpClient(const RawHttpClient&) = delete;
  RawHttpClient& operator=(const RawHttpClient&) = delete;
  RawHttpClient(RawHttpClient&& other) noexcept : fd_(other.fd_), pending_(std::move(other.pending_)) { other.fd_ = -1; }

  bool Connected() const { return fd_ >= 0; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // False once the server has closed (a write to a closed connection fails at the second try).
  bool Send(std::string_view bytes) {
    while (!bytes.empty() && fd_ >= 0) {
      const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return fd_ >= 0;
  }

  struct Answer {
    int status = 0;
    std::string head;
    std::string body;
  };
  // The next answer (head and a Content-Length body), or nothing when the connection closes first
  // or `timeoutMs` passes.
  std::optional<Answer> Read(int timeoutMs = 30000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t end;
    while ((end = pending_.find("\r\n\r\n")) == std::string::npos)
      if (!Fill(until)) return std::nullopt;
    Answer answer;
    answer.head = pending_.substr(0, end + 4);
    if (answer.head.size() > 12) answer.status = std::atoi(answer.head.c_str() + 9);
    std::size_t length = 0;
    for (std::string_view name : {"Content-Length: ", "content-length: "}) {
      const std::size_t at = answer.head.find(name);
      if (at != std::string::npos) length = std::strtoul(answer.head.c_str() + at + name.size(), nullptr, 10);
    }
    while (pending_.size() < end + 4 + length)
      if (!Fill(until)) return std::nullopt;
    answer.body = pending_.substr(end + 4, length);
    pending_.erase(0, end + 4 + length);
    return answer;
  }

  // True when the server closes the connection (with or without a last answer) within `timeoutMs`.
  bool ClosedByServer(int timeoutMs = 30000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd wait{fd_, POLLIN, 0};
      if (::poll(&wait, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0) {
        if (left.count() <= 0) return false;
        continue;
      }
      char buffer[4096];
      const ssize_t got = ::recv(fd_, buffer, sizeof(buffer), 0);
      if (got <= 0) return true;
      pending_.append(buffer, static_cast<std::size_t>(got));
    }
  }

  // Whatever came before the close, for tests that read a last answer after ClosedByServer.
  const std::string& Pending() const { return pending_; }

 private:
  bool Fill(std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (fd_ < 0 || left.count() <= 0) return false;
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
    char buffer[65536];
    const ssize_t got = ::recv(fd_, buffer, sizeof(buffer), 0);
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  int fd_ = -1;
  std::string pending_;
};

// A call as the game frames it, with a Content-Length.
inline std::string CallRequest(const std::string& call, const std::string& body, const std::string& token = {}) {
  std::string request = "POST /v1/calls/" + call + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
  if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
  return request + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace sdk::testing
