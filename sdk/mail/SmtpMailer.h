#pragma once
// Sends one plain-text mail over SMTP with libcurl. The connection must be upgraded with STARTTLS
// (a server that does not offer it gets neither the login nor the mail), the server's certificate
// and host name are verified against the system's roots or the CA file given, then the account logs
// in and the message goes out. Blocking, with connect and total time-outs: call it off the main
// thread.
#include <string>

namespace sdk::mail {

struct SmtpSettings {
  std::string host;
  int port = 587;
  std::string sender;
  std::string recipient;
  std::string account;
  std::string password;
  std::string caFile;  // empty: the system's trusted roots
  long connectTimeoutSeconds = 10;
  long totalTimeoutSeconds = 30;
};

struct SmtpResult {
  bool sent = false;
  std::string error;  // why not, without the password
};

struct SmtpMailer {
  static SmtpResult Send(const SmtpSettings& settings, const std::string& subject, const std::string& body);
  // The message as it goes on the wire: headers, a blank line, the body with CRLF line ends.
  static std::string Compose(const SmtpSettings& settings, const std::string& subject, const std::string& body);
};

}  // namespace sdk::mail
