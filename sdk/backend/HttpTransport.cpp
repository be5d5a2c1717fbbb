/*
 * Runs backend calls and an event long poll over HTTP on two threads, each with its own client. A
 * call becomes a job with a promise; the worker takes jobs in queue order, posts them and fulfils
 * the promise. The stream thread repeats a GET under the session last given to Listen and files
 * the events in two queues that the Take methods empty. A failed call opens a quiet period during
 * which later calls fail without touching the network. Jobs, answering state and stream state have
 * separate mutexes; where two are held together, streamMutex_ is taken before jobsMutex_.
 */
#include "sdk/backend/HttpTransport.h"

#include <httplib.h>

#include <chrono>
#include <utility>

#include "engine/Log.h"
#include "sdk/backend/LoopbackHost.h"

namespace sdk {
namespace {

using engine::Json;

// Steady time, so setting the system clock neither stretches nor ends the quiet period.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

httplib::Headers Authorization(const std::string& session) {
  httplib::Headers headers;
  // The session travels only here: never in the path, a log line or an error text.
  if (!session.empty()) headers.emplace("Authorization", "Bearer " + session);
  return headers;
}

std::unique_ptr<httplib::Client> MakeClient(const HttpTransport::Address& address, const std::string& caFile,
                                            int connectMs, int answerMs) {
  const std::string host = address.host.find(':') != std::string::npos ? "[" + address.host + "]" : address.host;
  auto client = std::make_unique<httplib::Client>((address.secure ? "https://" : "http://") + host + ":" +
                                                  std::to_string(address.port));
  if (address.secure) {
    // The certificate must lead to a trusted root and name the host dialled.
    client->enable_server_certificate_verification(true);
    if (!caFile.empty()) client->set_ca_cert_path(caFile);
  }
  client->set_connection_timeout(std::chrono::milliseconds(connectMs));
  client->set_read_timeout(std::chrono::milliseconds(answerMs));
  client->set_write_timeout(std::chrono::milliseconds(answerMs));
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  return client;
}

BackendResult ReadAnswer(const httplib::Result& answer) {
  // Parsing is told not to throw: a body that is not JSON gives a discarded value, which is no
  // object. So a proxy's HTML page with status 502 becomes a "502" HttpError result, while a body
  // with its own statusCode is taken as the service's result.
  Json body = Json::parse(answer->body, nullptr, false);
  if (body.is_object() && body.contains("statusCode")) return BackendResult::FromJson(body);
  return BackendResult::Fail(std::to_string(answer->status), "HttpError", "the server refused the request");
}

// A host name of letters, digits, '-' and '.', or an IPv6 address in brackets (given without them).
bool ReadHost(std::string_view text, std::string& host) {
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
    host = std::string(text.substr(1, text.size() - 2));
    return host.find_first_not_of("0123456789abcdefABCDEF:.") == std::string::npos;
  }
  host = std::string(text);
  return !host.empty() && host.size() <= 253 &&
         host.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.") == std::string::npos;
}

}  // namespace

std::optional<HttpTransport::Address> HttpTransport::ParseUrl(const std::string& url) {
  constexpr std::string_view plain = "http://";
  constexpr std::string_view secure = "https://";
  Address address;
  std::string_view rest = url;
  if (rest.substr(0, secure.size()) == secure) {
    address.secure = true;
    rest.remove_prefix(secure.size());
  } else if (rest.substr(0, plain.size()) == plain) {
    rest.remove_prefix(plain.size());
  } else {
    return std::nullopt;
  }
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  // In "[::1]" the last colon is inside the brackets, so a ']' follows it and there is no port; in
  // "[::1]:8080" none follows and the port is 8080.
  const std::size_t colon = rest.rfind(':');
  const bool hasPort = colon != std::string_view::npos && rest.find(']', colon) == std::string_view::npos;
  if (hasPort) {
    const std::string_view port = rest.substr(colon + 1);
    // At most five digits reach std::stoi, so it cannot overflow or throw; 65536 to 99999 fall to
    // the range check.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    address.port = std::stoi(std::string(port));
    if (address.port < 1 || address.port > 65535) return std::nullopt;
    rest = rest.substr(0, colon);
  } else if (address.secure) {
    address.port = 443;
  } else {
    return std::nullopt;
  }
  // A path left in the text is refused here too, since '/' is not a host character.
  if (!ReadHost(rest, address.host)) return std::nullopt;
  // Only the machine itself is reached in the clear.
  if (!address.secure && !IsLoopbackHost(address.host)) return std::nullopt;
  return address;
}

HttpTransport::HttpTransport(HttpTransportOptions options) : options_(std::move(options)) {
  address_ = ParseUrl(options_.url);
  if (!address_) {
    engine::Log::Error("backend: " + options_.url +
                       " is refused; the server is reached at http://LOOPBACK:PORT or https://HOST[:PORT]");
    return;
  }
  // The read timeout must outlast the time the server may hold a poll: with the defaults 25000 +
  // 5000 = 30000 ms. A shorter one would turn quiet polls into failures. The client is made before
  // the stream thread starts, because that thread uses it at once.
  streamClient_ = MakeClient(*address_, options_.caFile, options_.connectTimeoutMs,
                             options_.eventWaitMs + options_.answerTimeoutMs);
  worker_ = std::thread([this] { Work(); });
  streamer_ = std::thread([this] { Stream(); });
}

// Both threads use members, so they are joined before any member goes. The worker first empties
// its queue, so futures already handed out still get a result. Only the poll is cut short; a call
// in progress runs to its answer or its timeout.
HttpTransport::~HttpTransport() {
  {
    std::lock_guard lock(jobsMutex_);
    stopping_ = true;
  }
  jobsReady_.notify_all();
  {
    // Taking this mutex before notifying means the stream thread is either fully waiting or has
    // yet to check stopping_, so the wake-up cannot be lost.
    std::lock_guard lock(streamMutex_);
    listenSession_.clear();
    ++listenGeneration_;
  }
  streamChanged_.notify_all();
  if (streamClient_) streamClient_->stop();
  if (worker_.joinable()) worker_.join();
  if (streamer_.joinable()) streamer_.join();
}

BackendResult HttpTransport::Unreachable() const {
  return BackendResult::Fail("408", "NetworkError", "no answer from " + options_.url);
}

// Takes the error as an int because the header declares only the client class of httplib.
BackendResult HttpTransport::Failed(int error) const {
  const auto kind = static_cast<httplib::Error>(error);
  if (kind != httplib::Error::SSLServerVerification && kind != httplib::Error::SSLConnection) return Unreachable();
  // Nothing was sent: a server that cannot prove it is the one dialled is not talked to.
  const std::string why = kind == httplib::Error::SSLServerVerification
                              ? " has a certificate that is not trusted or does not name it"
                              : " could not agree on TLS";
  return BackendResult::Fail("408", "NetworkError", options_.url + why);
}

// Reports changes only. From unknown (-1), a first success is silent but a first failure is told;
// after that 0 to 1 and 1 to 0 are told, and repeats are not.
void HttpTransport::MarkAnswering(bool answering) {
  bool changed = false;
  {
    std::lock_guard lock(stateMutex_);
    if (!answering) quietUntilMs_ = NowMs() + options_.retryAfterMs;
    changed = answering_ != (answering ? 1 : 0) && !(answering && answering_ == -1);
    answering_ = answering ? 1 : 0;
  }
  if (!changed) return;
  engine::Log::Info("backend: " + options_.url + (answering ? " answers again" : " stopped answering"));
  // Called with no lock held, on the worker thread. The callback must not call Exchange: it would
  // wait for a job that only this thread can run.
  if (options_.onAvailability) options_.onAvailability(answering);
}

std::future<BackendResult> HttpTransport::ExchangeAsync(const BackendRequest& request) {
  Job job{request, {}};
  // The future is taken before the job is moved into the queue, since the promise goes with it.
  std::future<BackendResult> answer = job.answer.get_future();
  if (!address_) {
    job.answer.set_value(Unreachable());
    return answer;
  }
  {
    std::lock_guard lock(jobsMutex_);
    jobs_.push_back(std::move(job));
  }
  jobsReady_.notify_one();
  return answer;
}

BackendResult HttpTransport::Exchange(const BackendRequest& request) { return ExchangeAsync(request).get(); }

void HttpTransport::Work() {
  auto client = MakeClient(*address_, options_.caFile, options_.connectTimeoutMs, options_.answerTimeoutMs);
  for (;;) {
    Job job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // The wait ends with an empty queue only when stopping, so the thread leaves after the last
      // job is answered.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job.answer.set_value(stopping_ ? Unreachable() : Send(*client, job.request));
  }
}

BackendResult HttpTransport::Send(httplib::Client& client, const BackendRequest& request) {
  {
    std::lock_guard lock(stateMutex_);
    // Returning before MarkAnswering keeps refused calls from extending the quiet period: after a
    // failure at 10000 ms with a 3000 ms pause, the call at 13000 goes out.
    if (NowMs() < quietUntilMs_) return Unreachable();
  }
  std::string body;
  try {
    body = request.args.dump();
  } catch (const Json::exception&) {
    // JSON cannot carry it; the service would refuse it too.
    return BackendResult::Fail("400", "BadParameterException", "the request holds broken UTF-8");
  }
  const auto answer = client.Post(("/v1/calls/" + request.call).c_str(), Authorization(request.session), body,
                                  "application/json");
  if (!answer) {
    MarkAnswering(false);
    return Failed(static_cast<int>(answer.error()));
  }
  // Any HTTP answer counts as answering, even an error status; only a failed exchange starts the
  // quiet period.
  MarkAnswering(true);
  return ReadAnswer(answer);
}

void HttpTransport::Listen(const std::string& session) {
  bool cut = false;
  {
    std::lock_guard lock(streamMutex_);
    // Repeating the current session keeps its queued events and its running poll.
    if (session == listenSession_) return;
    listenSession_ = session;
    // The counter tells apart what the session text cannot: going from A to B and back to A still
    // makes a poll from the first A stale.
    ++listenGeneration_;
    // What was queued belongs to the session before.
    chatEvents_.clear();
    notifications_.clear();
    // Only a poll under the old session is cut short. Cutting one that has not begun, or the first
    // poll of this session, would leave the server holding a poll nobody reads, which takes events.
    cut = polling_;
    interrupted_ = cut;
  }
  streamChanged_.notify_all();
  if (cut) streamClient_->stop();  // a poll under the old session ends now
}

void HttpTransport::Keep(std::deque<Json>& queue, const Json& events, std::size_t limit) {
  // A missing or malformed list adds nothing and leaves the queue as it was.
  if (!events.is_array()) return;
  for (const auto& event : events) {
    if (queue.size() >= limit) queue.pop_front();  // a game that stops draining loses the oldest
    queue.push_back(event);
  }
}

// Poll failures do not touch the answering state or the quiet period; those follow calls alone. An
// empty session parks the thread until Listen or the destructor wakes it.
void HttpTransport::Stream() {
  for (;;) {
    std::string session;
    std::uint64_t generation = 0;
    {
      std::unique_lock lock(streamMutex_);
      streamChanged_.wait(lock, [this] {
        std::lock_guard stop(jobsMutex_);
        return stopping_ || !listenSession_.empty();
      });
      {
        std::lock_guard stop(jobsMutex_);
        if (stopping_) return;
      }
      // Session and generation are copied under the lock, then the request runs without it, so
      // Listen and the Take methods do not wait out a long poll.
      session = listenSession_;
      generation = listenGeneration_;
      polling_ = true;
    }
    const auto answer = streamClient_->Get("/v1/events", Authorization(session));
    BackendResult result = answer ? ReadAnswer(answer) : Failed(static_cast<int>(answer.error()));
    std::unique_lock lock(streamMutex_);
    polling_ = false;
    // The session changed meanwhile, or a change cut this poll short: poll again at once.
    const bool interrupted = std::exchange(interrupted_, false);
    // Events fetched under an older generation are dropped, so they never enter the new session's
    // queues.
    if (generation != listenGeneration_ || (interrupted && !answer)) continue;
    if (result.isSuccess) {
      Keep(chatEvents_, engine::json::Get(result.body, "chat"), options_.maxQueuedEvents);
      Keep(notifications_, engine::json::Get(result.body, "notifications"), options_.maxQueuedEvents);
      continue;
    }
    // Down, or the session is not known there: try again later, or when the session changes.
    const int waitMs = result.statusCode == "401" ? options_.retryAfterMs * 10 : options_.retryAfterMs;
    streamChanged_.wait_for(lock, std::chrono::milliseconds(waitMs), [&] {
      std::lock_guard stop(jobsMutex_);
      return stopping_ || generation != listenGeneration_;
    });
  }
}

// Does not wait for events: it hands over what is queued, oldest first, and an empty vector when
// there is nothing.
std::vector<Json> HttpTransport::TakeChatEvents() {
  std::lock_guard lock(streamMutex_);
  std::vector<Json> events(std::make_move_iterator(chatEvents_.begin()), std::make_move_iterator(chatEvents_.end()));
  chatEvents_.clear();
  return events;
}

std::vector<Json> HttpTransport::TakeNotifications() {
  std::lock_guard lock(streamMutex_);
  std::vector<Json> events(std::make_move_iterator(notifications_.begin()), std::make_move_iterator(notifications_.end()));
  notifications_.clear();
  return events;
}

}  // namespace sdk
