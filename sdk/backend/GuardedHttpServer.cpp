/*
 * Serves one connection from admission to close, in the clear or through TLS. Bytes are read into
 * a framer until it holds a whole request, which the library then reads from memory while its
 * answer goes straight to the socket. The socket is non-blocking and waits are made with poll
 * against a fixed point in time, so a client sending byte by byte gains no extra time. Between
 * requests the connection goes back to the guard as waiting, where it may be closed to make room
 * for others.
 */
#include "sdk/backend/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace sdk {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as waiting forever.
int MsLeft(Clock::time_point until) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

// The end time is fixed, so a signal that interrupts poll only leads to a shorter second wait.
// True also covers an error or hang-up on the socket, which the caller's next read or write then
// reports.
bool WaitFor(int socket, short events, Clock::time_point until) {
  for (;;) {
    pollfd wait{socket, events, 0};
    const int ready = ::poll(&wait, 1, MsLeft(until));
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// The connection's bytes, in the clear or through TLS, on a non-blocking socket.
class Wire {
 public:
  // Closed is 0 to match what recv returns at the end of the stream, so a test for <= 0 covers all
  // three outcomes.
  enum : long { Closed = 0, Failed = -1, TimedOut = -2 };

  Wire(int socket, SSL_CTX* context) : socket_(socket) {
    ::fcntl(socket_, F_SETFL, ::fcntl(socket_, F_GETFL) | O_NONBLOCK);
    if (context) {
      // If this fails, ssl_ stays null and Encrypted() is false. ServeGuarded checks for that
      // before any traffic, since a null ssl_ would otherwise select the clear-text path.
      ssl_ = SSL_new(context);
      if (ssl_) SSL_set_fd(ssl_, socket_);
    }
  }
  ~Wire() {
    if (ssl_) {
      // The closing message belongs to an established session only, so it is left out when the
      // handshake did not complete.
      if (handshaken_) SSL_shutdown(ssl_);
      SSL_free(ssl_);
    }
  }
  Wire(const Wire&) = delete;
  Wire& operator=(const Wire&) = delete;

  bool Encrypted() const { return ssl_ != nullptr; }

  // SSL_accept is called again after each wait until it finishes, fails or runs out of time. In
  // the clear there is nothing to do.
  bool Handshake(Clock::time_point until) {
    if (!ssl_) return true;
    for (;;) {
      const int done = SSL_accept(ssl_);
      if (done == 1) return handshaken_ = true;
      if (!WaitOn(SSL_get_error(ssl_, done), until)) return false;
    }
  }

  // Bytes read (some), Closed, Failed or TimedOut.
  long Read(char* into, std::size_t size, Clock::time_point until) {
    for (;;) {
      if (!ssl_) {
        const ssize_t got = ::recv(socket_, into, size, 0);
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return Failed;
        if (!WaitFor(socket_, POLLIN, until)) return TimedOut;
        continue;
      }
      // TLS may need to write in order to read, so the wait below follows the direction OpenSSL
      // asks for and not simply POLLIN.
      const int got = SSL_read(ssl_, into, static_cast<int>(size));
      if (got > 0) return got;
      const int error = SSL_get_error(ssl_, got);
      if (error == SSL_ERROR_ZERO_RETURN) return Closed;
      // When OpenSSL only wanted more traffic, the wait itself ran out, which is a timeout; any
      // other error is a failure. The caller answers 408 only for the first.
      if (!WaitOn(error, until)) return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? TimedOut : Failed;
    }
  }

  // One deadline covers the whole buffer, however many partial sends it takes. False can mean that
  // some of it has already gone out.
  bool Write(const char* from, std::size_t size, Clock::time_point until) {
    while (size > 0) {
      if (!ssl_) {
        // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t sent = ::send(socket_, from, size, MSG_NOSIGNAL);
        if (sent > 0) {
          from += sent;
          size -= static_cast<std::size_t>(sent);
          continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(socket_, POLLOUT, until)) continue;
        return false;
      }
      const int sent = SSL_write(ssl_, from, static_cast<int>(size));
      if (sent > 0) {
        from += sent;
        size -= static_cast<std::size_t>(sent);
        continue;
      }
      // The loop repeats the call with the same pointer and size, as OpenSSL requires of a write
      // that has to be retried.
      if (!WaitOn(SSL_get_error(ssl_, sent), until)) return false;
    }
    return true;
  }

  // After a refusal: says no more, and throws away what the client still sends, up to a bound in
  // bytes and time, so a client that writes its whole request before reading still hears why
  // (closing on unread bytes resets the connection, and the answer with it).
  void Linger(std::size_t maxBytes) {
    if (ssl_) return;
    ::shutdown(socket_, SHUT_WR);
    // Two seconds for the whole drain, not for each read.
    const auto until = Clock::now() + std::chrono::seconds(2);
    char scrap[65536];
    std::size_t drained = 0;
    while (drained < maxBytes) {
      const long got = Read(scrap, sizeof(scrap), until);
      if (got <= 0) return;
      drained += static_cast<std::size_t>(got);
    }
  }

 private:
  bool WaitOn(int error, Clock::time_point until) {
    if (error == SSL_ERROR_WANT_READ) return WaitFor(socket_, POLLIN, until);
    if (error == SSL_ERROR_WANT_WRITE) return WaitFor(socket_, POLLOUT, until);
    return false;
  }

  int socket_;
  SSL* ssl_ = nullptr;
  bool handshaken_ = false;
};

// One whole request, read from memory, for the library; its answer goes to the wire.
class FramedStream : public httplib::Stream {
 public:
  // The request and the wire are held by reference and must outlive the stream.
  FramedStream(Wire& wire, int socket, const std::string& request, int writeTimeoutMs)
      : wire_(wire), socket_(socket), request_(request), writeTimeoutMs_(writeTimeoutMs) {}

  bool is_readable() const override { return at_ < request_.size(); }
  bool is_writable() const override { return !failed_; }
  ssize_t read(char* ptr, size_t size) override {
    // Once the request is used up this takes 0 bytes, which the library sees as the end of the
    // stream, so it cannot read into the next request.
    const std::size_t take = std::min(size, request_.size() - at_);
    std::copy_n(request_.data() + at_, take, ptr);
    at_ += take;
    return static_cast<ssize_t>(take);
  }
  ssize_t write(const char* ptr, size_t size) override {
    // A failure is final: part of the answer may be missing, and later bytes would land in the
    // wrong place.
    if (failed_) return -1;
    // Each write gets a fresh deadline, so a long answer sent in pieces may take longer than one
    // timeout in all.
    const auto until = Clock::now() + std::chrono::milliseconds(writeTimeoutMs_);
    if (!wire_.Write(ptr, size, until)) {
      failed_ = true;
      return -1;
    }
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
  socket_t socket() const override { return socket_; }
  bool Failed() const { return failed_; }

 private:
  void Address(bool remote, std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    const int got = remote ? ::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length)
                           : ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    ip.clear();
    port = 0;
    // On failure the caller gets an empty address and port 0.
    if (got != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
      const auto& four = reinterpret_cast<const sockaddr_in&>(address);
      inet_ntop(AF_INET, &four.sin_addr, text, sizeof(text));
      port = ntohs(four.sin_port);
    } else if (address.ss_family == AF_INET6) {
      const auto& six = reinterpret_cast<const sockaddr_in6&>(address);
      inet_ntop(AF_INET6, &six.sin6_addr, text, sizeof(text));
      port = ntohs(six.sin6_port);
    }
    ip = text;
  }

  Wire& wire_;
  int socket_;
  const std::string& request_;
  std::size_t at_ = 0;
  int writeTimeoutMs_;
  bool failed_ = false;
};

// The port is left out so that connections from one client share a count in the guard. Those whose
// address cannot be read share the empty key.
std::string PeerAddress(int socket) {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof(text));
  else if (address.ss_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(address).sin6_addr, text, sizeof(text));
  return text;
}

const char* Reason(int status) {
  switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 417: return "Expectation Failed";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Error";
  }
}

// Writes the answer by hand, because the library does not see a refused request. The caller must
// end the connection afterwards, as the header announces.
void Refuse(Wire& wire, const GuardedHttpOptions& options, int status, int writeTimeoutMs) {
  const std::string body = options.refusalBody ? options.refusalBody(status) : std::string();
  const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                             "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nConnection: close\r\n\r\n" + body;
  if (wire.Write(answer.data(), answer.size(), Clock::now() + std::chrono::milliseconds(writeTimeoutMs)))
    // Enough for a whole body a little over the limit (a 10 MB save), still bounded.
    wire.Linger(4 * options.framing.maxBodyBytes + (1u << 20));
}

// Guard bookkeeping for the connection's life.
struct Admission {
  ConnectionGuard& guard;
  std::uint64_t id;
  // Id 0 was never admitted, so there is nothing to give back.
  ~Admission() {
    if (id) guard.Leave(id);
  }
};

}  // namespace

// Returning is the only way the connection ends, and the local objects then clean up in reverse
// order: the guard forgets the socket, TLS says goodbye, and the descriptor is closed. The guard
// must come first, or it could shut down a descriptor number already reused by another connection.
void ServeGuarded(const GuardedHttpOptions& options, ConnectionGuard& guard, int socket, void* sslContext,
                  const ProcessRequest& process, const std::function<bool()>& running) {
  struct Closer {
    int socket;
    ~Closer() {
      ::shutdown(socket, SHUT_RDWR);
      ::close(socket);
    }
  } closer{socket};
  Wire wire(socket, static_cast<SSL_CTX*>(sslContext));
  if (sslContext && !wire.Encrypted()) return;
  Admission admission{guard, guard.Admit(socket, PeerAddress(socket))};
  // The handshake gets as long as a request. Meanwhile the guard counts the connection as waiting,
  // so it can be closed to make room.
  const auto handshakeUntil = Clock::now() + std::chrono::milliseconds(options.requestDeadlineMs);
  if (!admission.id) {
    // Busy: told so at once (in the clear; a TLS client first needs its handshake).
    if (!wire.Encrypted() || wire.Handshake(handshakeUntil)) Refuse(wire, options, 503, options.writeTimeoutMs);
    return;
  }
  if (!wire.Handshake(handshakeUntil)) return;

  HttpRequestFramer framer(options.framing);
  char buffer[65536];
  while (running()) {
    // Idle until a request starts, then that request's own deadline.
    auto until = Clock::now() + std::chrono::milliseconds(options.idleMs);
    // A client may send its next request along with the last one; those bytes are already in the
    // framer, so the request's deadline starts now.
    bool started = framer.Started();
    if (started) until = Clock::now() + std::chrono::milliseconds(options.requestDeadlineMs);
    // Feeding nothing makes the framer work through bytes it kept. If they hold a whole request,
    // the read loop is skipped.
    HttpRequestFramer::State state = framer.Feed({});
    bool continued = false;
    while (state == HttpRequestFramer::State::NeedMore) {
      // The client may be holding its body back until it hears this; once per request is enough.
      if (framer.ExpectsContinue() && !continued) {
        static constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        if (!wire.Write(kContinue, sizeof(kContinue) - 1, Clock::now() + std::chrono::milliseconds(options.writeTimeoutMs)))
          return;
        continued = true;
      }
      const long got = wire.Read(buffer, sizeof(buffer), until);
      if (got == Wire::TimedOut && started) return Refuse(wire, options, 408, options.writeTimeoutMs);
      // An idle timeout, a client that left and a socket shut down by the guard all end here,
      // without an answer.
      if (got <= 0) return;
      // The first byte swaps the idle limit for the request deadline, which later bytes do not
      // move. With the default 5000 ms for both, a first byte after 4 s of idling gives the
      // request until second 9.
      if (!started) {
        started = true;
        until = Clock::now() + std::chrono::milliseconds(options.requestDeadlineMs);
      }
      state = framer.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
    }
    if (state == HttpRequestFramer::State::Refused) return Refuse(wire, options, framer.Refusal(), options.writeTimeoutMs);
    // Path() has no query, so "/v1/events?x=1" also counts as an event poll. Another method on
    // that path counts as a call.
    const bool events = framer.Method() == "GET" && framer.Path() == options.eventPath;
    // False also when the guard closed this connection just as its request became whole.
    if (!guard.EnterCall(admission.id, events)) return Refuse(wire, options, 503, options.writeTimeoutMs);
    FramedStream stream(wire, socket, framer.Request(), options.writeTimeoutMs);
    bool clientCloses = false;
    // Passing !running() asks the library to close the connection after this answer when the
    // server is stopping.
    const bool kept = process(stream, !running(), clientCloses);
    if (!kept || clientCloses || stream.Failed()) return;
    guard.Wait(admission.id);
    // Clears the finished request but keeps bytes that came after it.
    framer.Next();
  }
}

}  // namespace sdk
