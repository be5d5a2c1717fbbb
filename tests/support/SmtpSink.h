#pragma once
// A small SMTP server on 127.0.0.1 (an ephemeral port) for the crash mail's tests. It offers
// STARTTLS with a certificate made at start under a certificate authority of its own (written to
// `CaFile()` for the client), AUTH PLAIN, and keeps what each session said. Every wait inside it
// is bounded, so a client that misbehaves cannot hold a test.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

class SmtpSink {
 public:
  struct Options {
    bool offerStartTls = true;
    // The certificate is signed by another authority than the one in CaFile().
    bool foreignCertificate = false;
    std::string account = "reports@quillbit.test";
    std::string password = "sink-password";
    // Accepts the connection and never says a word.
    bool silent = false;
    // Waits this long before the greeting.
    int greetingDelayMs = 0;
  };
  struct Session {
    std::vector<std::string> commands;  // the verbs in order ("EHLO", "STARTTLS", "AUTH" ...)
    bool tls = false;
    bool authBeforeTls = false;
    std::string login, password;  // what AUTH carried
    bool loggedIn = false;
    std::string mailFrom;
    std::vector<std::string> recipients;
    std::string data;  // the message as received, dot-stuffing undone
  };

  SmtpSink();
  explicit SmtpSink(Options options);
  ~SmtpSink();

  int port() const { return port_; }
  std::string CaFile() const { return caFile_.string(); }
  std::vector<Session> Sessions() const;
  // Messages that were accepted.
  std::vector<Session> Mails() const;

  // The header named `name` of a message ("Subject"), or empty.
  static std::string Header(const std::string& message, const std::string& name);
  // The body of a message, with LF line ends.
  static std::string Body(const std::string& message);

 private:
  void Serve();
  void RunSession(int client);

  Options options_;
  int listen_ = -1;
  int port_ = 0;
  std::filesystem::path folder_;
  std::filesystem::path caFile_;
  void* ssl_ = nullptr;  // SSL_CTX
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<Session> sessions_;
  std::thread thread_;
};

}  // namespace test
