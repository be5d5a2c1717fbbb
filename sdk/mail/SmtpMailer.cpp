/*
 * Send checks the settings, builds the text with Compose and gives it to a libcurl handle of its
 * own, which pulls it through ReadPayload while curl_easy_perform runs. libcurl keeps only
 * pointers to the upload cursor, the recipient list and the error buffer, so these must stay alive
 * in Send until the transfer is over. Failures come back as a result with a text, and the setting
 * checks return before any connection is made.
 */
#include "sdk/mail/SmtpMailer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace sdk::mail {
namespace {

// A line break in an address or the subject would let the text write headers of its own.
bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Dropping each CR and writing CRLF for each LF gives "a\nb" and "a\r\nb" the same result, with no
// doubled CR. A CR without an LF simply disappears.
std::string WithCrlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 40);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') continue;
    if (text[i] == '\n') {
      out += "\r\n";
      continue;
    }
    out += text[i];
  }
  return out;
}

struct Upload {
  const std::string* data;
  std::size_t offset = 0;
};

// libcurl calls this until it returns 0, which marks the end of the message. With 100 bytes to
// send and room for 64, the calls return 64, 36 and 0.
std::size_t ReadPayload(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const std::size_t room = size * count;
  const std::size_t left = upload->data->size() - upload->offset;
  const std::size_t n = std::min(room, left);
  std::memcpy(buffer, upload->data->data() + upload->offset, n);
  upload->offset += n;
  return n;
}

void GlobalInit() {
  static std::once_flag once;
  // Several threads may send at once; the flag makes the global set-up run once and has the others
  // wait for it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Puts the fields in as they are; Send has checked them for line breaks before it calls this.
std::string SmtpMailer::Compose(const SmtpSettings& settings, const std::string& subject, const std::string& body) {
  std::string message;
  message += "From: <" + settings.sender + ">\r\n";
  message += "To: <" + settings.recipient + ">\r\n";
  message += "Subject: " + subject + "\r\n";
  message += "MIME-Version: 1.0\r\n";
  message += "Content-Type: text/plain; charset=UTF-8\r\n";
  message += "Content-Transfer-Encoding: 8bit\r\n";
  message += "\r\n";
  message += WithCrlf(body);
  // A body "Hi" gets a line end here, while "Hi\n" already has one from WithCrlf and an empty body
  // ends with the blank line.
  if (message.size() < 2 || message.compare(message.size() - 2, 2, "\r\n") != 0) message += "\r\n";
  return message;
}

SmtpResult SmtpMailer::Send(const SmtpSettings& settings, const std::string& subject, const std::string& body) {
  if (settings.host.empty()) return {false, "no mail host set"};
  if (settings.sender.empty() || settings.recipient.empty()) return {false, "no sender or recipient set"};
  if (HasLineBreak(settings.host) || HasLineBreak(settings.sender) || HasLineBreak(settings.recipient) ||
      HasLineBreak(subject))
    return {false, "a line break in an address or the subject"};
  GlobalInit();
  CURL* curl = curl_easy_init();
  if (!curl) return {false, "libcurl could not start"};

  // A port of zero or below falls back to 587.
  const std::string url = "smtp://" + settings.host + ":" + std::to_string(settings.port > 0 ? settings.port : 587);
  const std::string message = Compose(settings, subject, body);
  Upload upload{&message};
  char errorText[CURL_ERROR_SIZE] = {};
  const std::string from = "<" + settings.sender + ">";
  // The list copies the string, so the temporary may go, but the list itself is freed only after
  // the transfer.
  curl_slist* recipients = curl_slist_append(nullptr, ("<" + settings.recipient + ">").c_str());

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
  // STARTTLS is required: without it the transfer stops before the login.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
  // Without an account no login is attempted.
  if (!settings.account.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings.account.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadPayload);
  curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  // curl_easy_setopt is variadic and reads a long for these options, so the two time-out fields
  // must keep that type.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings.totalTimeoutSeconds);
  // Keeps libcurl from using signals for its time-outs, which matters when Send runs off the main
  // thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(recipients);
  curl_easy_cleanup(curl);
  if (code == CURLE_OK) return {true, {}};
  // The buffer stays empty when libcurl has no detail to add; then only the general text for the
  // code is returned.
  return {false, std::string(curl_easy_strerror(code)) + (errorText[0] ? std::string(": ") + errorText : "")};
}

}  // namespace sdk::mail
