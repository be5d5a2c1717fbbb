/*
 * Runs an SMTP server on one background thread for a test's mail client to talk to. The
 * constructor makes the certificates and the TLS context, binds the port and only then starts the
 * thread, which serves one client at a time through a Connection, plain at first and over OpenSSL
 * after STARTTLS. Session records go into a list guarded by the mutex, and tests get copies of it.
 * The destructor raises a stop flag that the polling loops look at about every 50 milliseconds.
 */
#include "tests/support/SmtpSink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>

#include "engine/Crypto.h"

namespace test {
namespace {

using Clock = std::chrono::steady_clock;
// No session lasts longer than this, whatever the client does.
constexpr auto kSessionLimit = std::chrono::seconds(8);

// Owns the key and the certificate and frees both. Pass it by reference, because a copy would free
// the same pointers again.
struct Authority {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  ~Authority() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

// The context names issuer and subject because some values are computed from them: "hash" from the
// subject's public key, "keyid:always" from the issuer's key identifier. The public key must
// therefore be set before this is called.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) throw std::runtime_error("certificate extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for `key` named `commonName`, signed by the issuer (itself when null).
X509* MakeCertificate(EVP_PKEY* key, const char* commonName, const Authority* issuer, long serial) {
  X509* cert = X509_new();
  // X.509 versions count from zero, so 2 means version 3, the one that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer->cert) : name);
  X509* signerCert = issuer ? issuer->cert : cert;
  if (!issuer) {
    AddExtension(cert, signerCert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, signerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(cert, signerCert, NID_subject_key_identifier, "hash");
  } else {
    AddExtension(cert, signerCert, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert, signerCert, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    AddExtension(cert, signerCert, NID_ext_key_usage, "serverAuth");
    AddExtension(cert, signerCert, NID_authority_key_identifier, "keyid:always");
  }
  // Signing comes last, since the signature covers the fields and extensions set above.
  X509_sign(cert, issuer ? issuer->key : key, EVP_sha256());
  return cert;
}

void MakeAuthority(Authority& ca, const char* name, long serial) {
  ca.key = EVP_EC_gen("P-256");
  ca.cert = MakeCertificate(ca.key, name, nullptr, serial);
}

// A line-based connection, plain first and TLS after STARTTLS.
class Connection {
 public:
  Connection(int fd, Clock::time_point deadline, const std::atomic<bool>& stop)
      : fd_(fd), deadline_(deadline), stop_(stop) {}
  // The socket is still open here, as the shutdown message needs: Serve closes it after RunSession
  // has returned.
  ~Connection() {
    if (ssl_) {
      SSL_shutdown(ssl_);
      SSL_free(ssl_);
    }
  }

  // True means a read will not block for lack of input, which includes a client that has hung up;
  // the read that follows then reports the end. Polling in short slices lets a stop or a passed
  // deadline end the wait.
  bool Wait() {
    while (!stop_ && Clock::now() < deadline_) {
      // OpenSSL may hold decrypted bytes it has already taken from the socket. The poll below
      // would not see them, so they are asked for first.
      if (ssl_ && SSL_pending(ssl_) > 0) return true;
      pollfd p{fd_, POLLIN, 0};
      const int ready = poll(&p, 1, 50);
      if (ready > 0) return true;
      if (ready < 0) return false;
    }
    return false;
  }

  // One line without its CRLF; false when the client went or time ran out.
  bool ReadLine(std::string& line) {
    for (;;) {
      // One read may bring several lines or half of one. The rest stays in buffer_ for the next
      // call, and a CRLF split over two reads is found because the search covers the whole buffer
      // again.
      const auto end = buffer_.find("\r\n");
      if (end != std::string::npos) {
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        return true;
      }
      if (!Wait()) return false;
      char chunk[4096];
      const int n = ssl_ ? SSL_read(ssl_, chunk, sizeof chunk) : static_cast<int>(recv(fd_, chunk, sizeof chunk, 0));
      if (n <= 0) return false;
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  void Write(const std::string& text) {
    const std::string line = text + "\r\n";
    if (ssl_)
      SSL_write(ssl_, line.data(), static_cast<int>(line.size()));
    else
      send(fd_, line.data(), line.size(), MSG_NOSIGNAL);
  }

  bool StartTls(SSL_CTX* ctx) {
    // Plain bytes read ahead are dropped, so commands sent before the handshake do not count as
    // sent under TLS.
    buffer_.clear();
    ssl_ = SSL_new(ctx);
    SSL_set_fd(ssl_, fd_);
    // The socket is blocking with a receive time-out, so a stalled handshake ends.
    return SSL_accept(ssl_) == 1;
  }

 private:
  int fd_;
  Clock::time_point deadline_;
  const std::atomic<bool>& stop_;
  SSL* ssl_ = nullptr;
  std::string buffer_;
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Takes what lies between the first `open` and the next `close` after it: "RCPT TO:<box>" gives
// "box". Without both marks the result is empty.
std::string Between(const std::string& text, char open, char close) {
  const auto a = text.find(open);
  const auto b = text.find(close, a == std::string::npos ? 0 : a + 1);
  if (a == std::string::npos || b == std::string::npos) return {};
  return text.substr(a + 1, b - a - 1);
}

}  // namespace

SmtpSink::SmtpSink() : SmtpSink(Options{}) {}

SmtpSink::SmtpSink(Options options) : options_(std::move(options)) {
  folder_ = std::filesystem::temp_directory_path() / ("smtp-sink-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(folder_);
  caFile_ = folder_ / "ca.pem";

  Authority trusted, foreign;
  MakeAuthority(trusted, "Quillbit Test Mail Authority", 1);
  MakeAuthority(foreign, "Someone Else's Authority", 2);
  EVP_PKEY* key = EVP_EC_gen("P-256");
  // The CA file below gets the trusted certificate in either case; only the signer changes, so
  // with foreignCertificate the server's chain does not lead to that file.
  X509* cert = MakeCertificate(key, "localhost", options_.foreignCertificate ? &foreign : &trusted, 3);
  if (FILE* file = std::fopen(caFile_.c_str(), "w")) {
    PEM_write_X509(file, trusted.cert);
    std::fclose(file);
  }
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_certificate(ctx, cert);
  SSL_CTX_use_PrivateKey(ctx, key);
  // The context holds its own references to the certificate and key, so the local ones are
  // released here.
  X509_free(cert);
  EVP_PKEY_free(key);
  ssl_ = ctx;

  listen_ = socket(AF_INET, SOCK_STREAM, 0);
  const int yes = 1;
  setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  if (bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listen_, 4) != 0)
    throw std::runtime_error("the SMTP sink cannot listen");
  socklen_t length = sizeof address;
  getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

// The thread uses the listening socket and the TLS context until its loop ends, so it is joined
// before either is released. The error code keeps a failed folder removal from throwing out of the
// destructor.
SmtpSink::~SmtpSink() {
  stop_ = true;
  thread_.join();
  close(listen_);
  SSL_CTX_free(static_cast<SSL_CTX*>(ssl_));
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

std::vector<SmtpSink::Session> SmtpSink::Sessions() const {
  std::lock_guard lock(mutex_);
  return sessions_;
}

// A session gives at most one entry, with the last message it completed; one whose message text is
// empty is left out.
std::vector<SmtpSink::Session> SmtpSink::Mails() const {
  std::vector<Session> mails;
  for (const Session& session : Sessions())
    if (!session.data.empty()) mails.push_back(session);
  return mails;
}

void SmtpSink::Serve() {
  while (!stop_) {
    pollfd p{listen_, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    const int client = accept(listen_, nullptr, nullptr);
    if (client < 0) continue;
    // These limits also hold where the session deadline is not looked at, inside a TLS read, write
    // or handshake already begun.
    timeval timeout{2, 0};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    RunSession(client);
    close(client);
  }
}

void SmtpSink::RunSession(int client) {
  const auto deadline = Clock::now() + kSessionLimit;
  Connection connection(client, deadline, stop_);
  Session session;
  // A session is recorded as soon as its mail is accepted, before the reply that tells the client so:
  // a client that has its answer may check the sink at once. Later commands update the same record.
  std::optional<std::size_t> kept;
  // The first call appends the record and notes its index, and later calls overwrite that entry,
  // so a session that sends a mail and then QUIT is still listed once.
  auto keep = [&] {
    std::lock_guard lock(mutex_);
    if (kept) {
      sessions_[*kept] = session;
    } else {
      kept = sessions_.size();
      sessions_.push_back(session);
    }
  };
  if (options_.silent) {
    std::string ignored;
    while (connection.ReadLine(ignored)) {
    }
    keep();
    return;
  }
  if (options_.greetingDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options_.greetingDelayMs));
  connection.Write("220 localhost ESMTP test sink");
  std::string line;
  // The decoded response is an identity, a NUL, the login, a NUL and the password. For
  // "\0box\0pw", first is 0 and second is 4, so the login is the 3 characters from 1 ("box") and
  // the password starts at 5 ("pw"). With fewer than two NULs, login and password keep their
  // earlier values, empty at the start.
  auto authenticate = [&](const std::string& encoded) {
    const std::string plain = engine::Crypto::Base64Decode(encoded).value_or("");
    const auto first = plain.find('\0');
    const auto second = first == std::string::npos ? std::string::npos : plain.find('\0', first + 1);
    if (second != std::string::npos) {
      session.login = plain.substr(first + 1, second - first - 1);
      session.password = plain.substr(second + 1);
    }
    session.loggedIn = session.login == options_.account && session.password == options_.password;
    connection.Write(session.loggedIn ? "235 2.7.0 Authentication successful" : "535 5.7.8 Authentication failed");
  };
  while (connection.ReadLine(line)) {
    const std::string verb = Upper(line.substr(0, line.find(' ')));
    session.commands.push_back(verb);
    if (verb == "EHLO" || verb == "HELO") {
      // AUTH is offered before TLS too, so a client that does not insist on TLS would log in here.
      connection.Write("250-localhost");
      // A hyphen after the code tells the client that more lines follow; the last line has a space
      // there.
      if (!session.tls && options_.offerStartTls) connection.Write("250-STARTTLS");
      connection.Write("250 AUTH PLAIN");
    } else if (verb == "STARTTLS" && options_.offerStartTls && !session.tls) {
      connection.Write("220 2.0.0 Ready to start TLS");
      // A failed handshake ends the session, which is still recorded below with tls false.
      if (!connection.StartTls(static_cast<SSL_CTX*>(ssl_))) break;
      session.tls = true;
    } else if (verb == "AUTH") {
      if (!session.tls) session.authBeforeTls = true;
      const std::string rest = line.size() > 11 ? line.substr(11) : "";  // "AUTH PLAIN " and the response
      if (!rest.empty()) {
        authenticate(rest);
      } else {
        // "AUTH PLAIN" alone is 10 characters and leaves nothing to decode, so this empty
        // challenge asks for the response on a line of its own.
        connection.Write("334 ");
        if (!connection.ReadLine(line)) break;
        authenticate(line);
      }
    } else if (verb == "MAIL") {
      session.mailFrom = Between(line, '<', '>');
      connection.Write(session.loggedIn ? "250 2.1.0 Ok" : "530 5.7.0 Authentication required");
    } else if (verb == "RCPT") {
      session.recipients.push_back(Between(line, '<', '>'));
      connection.Write("250 2.1.5 Ok");
    } else if (verb == "DATA") {
      if (!session.loggedIn) {
        connection.Write("530 5.7.0 Authentication required");
        continue;
      }
      connection.Write("354 End data with <CR><LF>.<CR><LF>");
      std::string data;
      bool ended = false;
      while (connection.ReadLine(line)) {
        if (line == ".") {
          ended = true;
          break;
        }
        // Senders double a leading dot so that it cannot end the message; one is removed here, and
        // "..end" becomes ".end".
        data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
      }
      // A message cut off before its final dot is not stored.
      if (!ended) break;
      session.data = data;
      keep();
      connection.Write("250 2.0.0 Ok: queued");
    } else if (verb == "QUIT") {
      keep();
      connection.Write("221 2.0.0 Bye");
      break;
    } else if (verb == "RSET" || verb == "NOOP") {
      connection.Write("250 2.0.0 Ok");
    } else {
      connection.Write("502 5.5.2 Command not recognized");
    }
  }
  // Records sessions that ended without QUIT; after QUIT it only rewrites the same entry.
  keep();
}

// Stops at the first empty line, so body text that looks like a header is not found. The name must
// match in case, the first match wins, and folded continuation lines are not joined.
std::string SmtpSink::Header(const std::string& message, const std::string& name) {
  const std::string prefix = name + ": ";
  std::size_t at = 0;
  while (at < message.size()) {
    const auto end = message.find("\r\n", at);
    const std::string line = message.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.empty()) break;
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return {};
}

std::string SmtpSink::Body(const std::string& message) {
  const auto start = message.find("\r\n\r\n");
  if (start == std::string::npos) return {};
  std::string body;
  for (std::size_t i = start + 4; i < message.size(); ++i)
    if (message[i] != '\r') body += message[i];
  return body;
}

}  // namespace test
