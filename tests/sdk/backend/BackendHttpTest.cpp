// The service over HTTP: requests that never reach the service, a server that does not answer,
// order of asynchronous answers, and the event stream (chat, friend notifications, gone offline).
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <future>
#include <thread>

#include "sdk/backend/BackendCall.h"
#include "sdk/backend/BackendHttpServer.h"
#include "sdk/backend/BackendServeCommand.h"
#include "sdk/backend/HttpTransport.h"
#include "sdk/signin/SignInToken.h"
#include "tests/sdk/backend/BackendTestWorld.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestCertificates.h"

namespace sdk::testing {
namespace {

using engine::Json;
namespace json = engine::json;
using namespace std::chrono_literals;

// Polls until `done` holds or a minute of real time has passed (a bound for a busy machine).
bool Eventually(const std::function<bool()>& done) {
  // The condition runs on the calling thread and at least once, whatever the time. Callers use
  // that to call Poll() inside it, so it may have side effects and is repeated about every 5 ms.
  const auto until = std::chrono::steady_clock::now() + 60s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// A server of its own on a loopback port, with short limits so the tests see them.
class ServedWorld {
 public:
  // Members are built in the order they are declared, so world exists before server takes its
  // service. Bind() comes before the thread starts: the port is known when the constructor
  // returns.
  explicit ServedWorld(BackendHttpServerOptions chosen = Short()) : options(chosen), server(world.service, chosen) {
    port = server.Bind();
    serving = std::thread([this] { server.Run(); });
  }
  // Run() has to end before the members go: destroying a std::thread that is still joinable
  // terminates the process.
  ~ServedWorld() {
    server.Stop();
    serving.join();
  }
  static BackendHttpServerOptions Short() {
    BackendHttpServerOptions options;
    options.maxConnections = 8;
    // Long enough that a busy machine's slow client is not cut off mid-request; the tests of the
    // cut-off wait for it, never time it.
    options.readTimeoutMs = 2000;
    // The event wait is half the offline limit, so a client that polls again after each empty
    // answer is back before it counts as gone.
    options.eventWaitMs = 500;
    options.offlineAfterMs = 1000;
    return options;
  }
  // The scheme follows the options: a certificate file makes it https, otherwise http.
  std::string Url() const {
    return (options.tlsCertFile.empty() ? "http://127.0.0.1:" : "https://127.0.0.1:") + std::to_string(port);
  }

  // The client is built on the transport, so the transport is declared first and destroyed last.
  // Both are held by pointer, so moving a Remote leaves the transport at the address the client
  // was given.
  struct Remote {
    std::unique_ptr<HttpTransport> transport;
    std::unique_ptr<BackendClient> client;
    BackendClient* operator->() { return client.get(); }
  };
  // Signs up a new account and names it, so id and nickname must be unused in this world. An empty
  // caFile leaves the transport to the system's roots, which matters only over TLS.
  Remote Player(const std::string& id, const std::string& nickname, const std::string& caFile = "") {
    Remote remote;
    HttpTransportOptions transport{Url()};
    transport.caFile = caFile;
    remote.transport = std::make_unique<HttpTransport>(transport);
    remote.client = std::make_unique<BackendClient>(*remote.transport);
    remote->Initialize();
    EXPECT_TRUE(remote->CustomSignUp(id, "pw-" + id).isSuccess);
    EXPECT_TRUE(remote->CreateNickname(nickname).isSuccess);
    return remote;
  }

  BackendHttpServerOptions options;
  BackendTestWorld world;
  BackendHttpServer server;
  int port = -1;
  std::thread serving;
};

// Opens a bare TCP connection and sends nothing on it, which lets tests play a silent client. The
// caller closes the descriptor; -1 means the connection failed.
int Connect(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(socket);
    return -1;
  }
  return socket;
}

// B asks A to be friends; A's notification handler runs through A's event stream.
void ExpectFriendRequestArrives(ServedWorld::Remote& a, ServedWorld::Remote& b) {
  int requests = 0;
  a->SetFriendNotificationHandlers([&] { ++requests; }, {});
  std::string inDateA;
  // The callback form answers only inside Poll(), so the id is still empty here and the loop below
  // polls until it arrives.
  a->GetUserInfo([&](const BackendResult& result) { inDateA = json::GetString(json::Get(result.body, "row"), "inDate"); });
  ASSERT_TRUE(Eventually([&] {
    a->Poll();
    return !inDateA.empty();
  }));
  b->RequestFriend(inDateA, {});
  // Both clients are polled: a for the notification, b for the answer to its own request. Exactly
  // one call of the handler is expected.
  EXPECT_TRUE(Eventually([&] {
    a->Poll();
    b->Poll();
    return requests == 1;
  })) << "the notification handler runs through the event stream";
}

// {"expect": {"a": [[...]]}} with `depth` levels in all.
std::string Nested(std::size_t depth) {
  // The two objects are two of the levels, so Nested(200) writes 198 opening and 198 closing
  // brackets. The depth must be at least 3: with 2 no array is left and the text is not JSON, and
  // below that the subtraction wraps around.
  return R"({"expect": {"a": )" + std::string(depth - 2, '[') + std::string(depth - 2, ']') + "}}";
}

// A request that got no answer gives an empty text, so callers need not test the result before
// looking into it.
std::string Body(const httplib::Result& answer) { return answer ? answer->body : std::string(); }
std::string ServiceStatus(const httplib::Result& answer) {
  // Parsing without exceptions, so a body that is not JSON shows up as a wrong status in the
  // comparison and does not end the test.
  const Json body = Json::parse(Body(answer), nullptr, false);
  return json::GetString(body, "statusCode");
}

TEST(BackendHttp, RequestsThatNeverReachTheServiceGetTheirStatusAndOthersGoOnBeingServed) {
  ServedWorld served;
  // A guest keeps no session the clock below could end.
  HttpTransport goodTransport(HttpTransportOptions{served.Url()});
  BackendClient goodClient(goodTransport);
  BackendClient* good = &goodClient;
  httplib::Client raw("127.0.0.1", served.port);

  served.world.service.SetSessionIdleLimit(BackendService::SessionIdleMs);
  // Signed up directly at the service while the clock still stands before the jump below, so this
  // is a real token that grows too old, unlike the forged one in the table.
  const std::string expiredToken = [&] {
    BackendRequest signUp{BackendCall::CustomSignUp, "", {{"id", "device-old"}, {"password", "pw"}}};
    return served.world.service.Handle(signUp).session;
  }();
  // The two statuses differ when the service itself refuses: a missing token gives HTTP 200 with
  // 401 in the body. A request stopped earlier carries the same code in both, as 404 for an
  // unknown call.
  struct Case {
    const char* name;
    std::string call;
    std::string body;
    std::string token;
    int http;
    const char* service;  // the status in the body, for requests the service answered
  };
  const std::vector<Case> cases = {
      {"not JSON", "userInfo", "{nope", "", 400, "400"},
      {"not an object", "userInfo", "[1, 2]", "", 400, "400"},
      // Values the service copies or writes recurse a level each: a body of a million "[" would
      // overflow the stack of the thread serving it.
      {"nested past the limit", "privateUpdate", Nested(1000000), "", 400, "400"},
      {"nested within the limit", "privateUpdate", Nested(200), "", 200, "401"},
      {"unknown call", "noSuchCall", "{}", "", 404, "404"},
      {"5 MiB body", "privateInsert", std::string(5u << 20, 'x'), "", 413, "413"},
      {"missing token", "userInfo", "{}", "", 200, "401"},
      {"forged token", "userInfo", "{}", "0123456789abcdef0123456789abcdef", 200, "401"},
      {"token with markup", "userInfo", "{}", "<script>", 200, "401"},
      {"expired token", "userInfo", "{}", expiredToken, 200, "401"},
  };
  // Kept a day and a second without a request, a session has ended.
  served.world.service.Clock().Set(kNoon + BackendService::SessionIdleMs + 1000);
  for (const auto& c : cases) {
    httplib::Headers headers;
    // An empty token sends no header at all, which is how the missing token differs from the
    // forged one.
    if (!c.token.empty()) headers.emplace("Authorization", "Bearer " + c.token);
    const auto answer = raw.Post(("/v1/calls/" + c.call).c_str(), headers, c.body, "application/json");
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->status, c.http) << c.name;
    EXPECT_EQ(ServiceStatus(answer), c.service) << c.name;
    // This also needs the sign-up to have worked: an empty token would be found at position 0 of
    // every body, and each case would fail.
    EXPECT_EQ(Body(answer).find(expiredToken), std::string::npos) << c.name << ": a token never comes back";
  }
  // Back to the starting time, so the rest of the test does not run with the clock a day ahead.
  served.world.service.Clock().Set(kNoon);

  // A client that stops in the middle of a body holds nothing up and is cut off by the read time-out.
  const int slow = Connect(served.port);
  ASSERT_GE(slow, 0);
  // The header promises 1000 bytes and only 5 follow, so the server is left waiting for the other
  // 995.
  const std::string partial = "POST /v1/calls/serverTime HTTP/1.1\r\nHost: x\r\nContent-Length: 1000\r\n\r\n{\"a\":";
  ASSERT_EQ(::send(slow, partial.data(), partial.size(), 0), static_cast<ssize_t>(partial.size()));
  // Asked while the slow client is still unfinished: an answer shows that its open request does
  // not block others.
  EXPECT_TRUE(good->GetServerTime().isSuccess);
  // The server's answer comes from its own time-out, long before the client's generous wait ends.
  timeval wait{60, 0};
  // The client waits up to 60 s against the server's 2 s, so whatever ends the recv() below is the
  // server's doing.
  setsockopt(slow, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
  char reply[256] = {};
  // A positive count means the server sent something before closing. A bare close would give 0 and
  // the client's own time-out -1. One byte is held back so the zeroed buffer stays terminated.
  const ssize_t got = ::recv(slow, reply, sizeof reply - 1, 0);
  EXPECT_GT(got, 0) << "the silent client is cut off by the server";
  std::printf("silent client heard: %s\n", std::string(reply, reply + std::max<ssize_t>(got, 0)).substr(0, 40).c_str());
  ::close(slow);

  // A burst past the connection cap: the connection idle longest is closed to make room, and the
  // newcomer is served; the players go on.
  std::vector<int> idle;
  // Eight silent connections use up maxConnections by themselves, so the client that follows needs
  // a place that one of them holds.
  for (int i = 0; i < ServedWorld::Short().maxConnections; ++i) idle.push_back(Connect(served.port));
  httplib::Client late("127.0.0.1", served.port);
  late.set_read_timeout(10s);
  const auto served_late = late.Post("/v1/calls/serverTime", "{}", "application/json");
  ASSERT_TRUE(served_late);
  EXPECT_EQ(served_late->status, 200);
  EXPECT_TRUE(Eventually([&] {
    for (int socket : idle) {
      // With a time-out of 0 this only looks. A connection closed by the server counts as
      // readable, and these sockets sent no request, so any event here means the server acted. A
      // -1 from a failed Connect() is ignored by poll().
      pollfd wait{socket, POLLIN, 0};
      if (::poll(&wait, 1, 0) > 0) return true;
    }
    return false;
  })) << "an idle connection made room";
  for (int socket : idle) ::close(socket);
  EXPECT_TRUE(good->GetServerTime().isSuccess) << "a kept connection is still served";
  // The server notices the closed sockets in its own time, so a new client is made for every try
  // until one is served.
  EXPECT_TRUE(Eventually([&] {
    httplib::Client again("127.0.0.1", served.port);
    const auto answer = again.Post("/v1/calls/serverTime", "{}", "application/json");
    return answer && answer->status == 200;
  })) << "closed connections give their places back";
}

TEST(BackendHttp, AFederatedLoginNeedsATokenTheServerCanCheck) {
  ServedWorld served;
  const std::string key = "a key both sides read from one file";
  // The key is copied into the verifier: served is declared before key and so outlives it, and a
  // reference would dangle while the server shuts down.
  served.world.service.SetTokenVerifier(
      [key](const std::string& provider, const std::string& token) { return SignInToken::Check(key, provider, token); });
  HttpTransport transport(HttpTransportOptions{served.Url()});
  // Goes through the transport without a BackendClient, so the status compared is the one the
  // exchange returned.
  auto login = [&](const std::string& token) {
    return transport.Exchange({BackendCall::FederationLogin, "", {{"provider", "Google"}, {"token", token}}}).statusCode;
  };
  const std::string token = SignInToken::Sign(key, "Google", "g-1");
  // 201 stands for an account created by this login; the same provider account gets 200 the next
  // time.
  EXPECT_EQ(login(token), "201");
  EXPECT_EQ(login(SignInToken::Sign(key, "Google", "g-1")), "200") << "the same provider account again";
  // The last character is swapped for one that surely differs: a becomes b, and anything else
  // becomes a. The length stays the same, so only the content can be what is refused.
  EXPECT_EQ(login(token.substr(0, token.size() - 1) + (token.back() == 'a' ? "b" : "a")), "401");
  EXPECT_EQ(login(SignInToken::Sign("another key", "Google", "g-1")), "401");
}

TEST(BackendHttp, AServerThatDoesNotAnswerFailsFastNamingItsAddress) {
  int port = 0;
  {
    // A port that was free a moment ago and is not listened on now.
    BackendTestWorld world;
    BackendHttpServer server(world.service, {});
    // Bind() picks the port and the server's destruction at the end of the block frees it, so
    // connections to it are refused.
    port = server.Bind();
  }
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  std::vector<bool> told;
  HttpTransportOptions options{url};
  // A minute is far longer than the test runs, so no call after the first failure is due for a new
  // try.
  options.retryAfterMs = 60000;
  options.onAvailability = [&](bool answering) { told.push_back(answering); };
  HttpTransport transport(options);
  BackendClient client(transport);

  // This first call makes the real attempt and learns that nobody answers; the twenty below rely
  // on that result.
  const BackendResult first = client.GetServerTime();
  EXPECT_EQ(first.statusCode, "408");
  EXPECT_NE(first.message.find(url), std::string::npos) << first.message;
  const auto before = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(client.GetServerStatus().statusCode, "408");
  EXPECT_LT(std::chrono::steady_clock::now() - before, 200ms) << "after a failure, calls fail at once";
  // One entry for 21 failed calls: the handler hears of the change, not of each failure.
  EXPECT_EQ(told, std::vector<bool>{false}) << "told once";

  bool answered = false;
  // The asynchronous form fails the same way, but its callback still waits for Poll().
  client.GetChartList([&](const BackendResult& result) {
    answered = true;
    EXPECT_EQ(result.statusCode, "408");
  });
  EXPECT_TRUE(Eventually([&] {
    client.Poll();
    return answered;
  }));
}

TEST(BackendHttp, PlainHttpIsOnlyForLoopbackHostsAndHttpsForAnyHost) {
  struct Case {
    const char* url;
    bool accepted;
    int port;  // when accepted
  };
  for (const auto& c : std::vector<Case>{{"http://127.0.0.1:8080", true, 8080},
                                         {"http://127.8.9.10:1", true, 1},
                                         {"http://localhost:65535/", true, 65535},
                                         {"http://[::1]:9000", true, 9000},
                                         {"http://10.0.0.1:8080", false, 0},
                                         {"http://128.0.0.1:8080", false, 0},
                                         {"http://127.0.0.1.example.com:80", false, 0},
                                         {"http://example.com:80", false, 0},
                                         {"http://127.0.0.1", false, 0},
                                         {"http://127.0.0.1:0", false, 0},
                                         {"http://127.0.0.1:99999", false, 0},
                                         {"https://127.0.0.1:8443", true, 8443},
                                         {"https://play.example.com", true, 443},
                                         {"https://play.example.com:9443/", true, 9443},
                                         {"https://10.0.0.1:443", true, 443},
                                         {"https://[2001:db8::1]:8443", true, 8443},
                                         {"https://[2001:db8::1]", true, 443},
                                         {"https://", false, 0},
                                         {"https://:443", false, 0},
                                         {"https://play.example.com:", false, 0},
                                         {"https://play.example.com/v1", false, 0},
                                         {"https://user@play.example.com", false, 0},
                                         {"https://play example.com", false, 0},
                                         {"ftp://127.0.0.1:21", false, 0}}) {
    const auto address = HttpTransport::ParseUrl(c.url);
    EXPECT_EQ(address.has_value(), c.accepted) << c.url;
    if (address) {
      EXPECT_EQ(address->port, c.port) << c.url;
    }
  }
  // The brackets belong to the URL only; the parsed host comes without them.
  EXPECT_EQ(HttpTransport::ParseUrl("https://[2001:db8::1]:8443")->host, "2001:db8::1");

  // A refused address does not throw: the transport is built but unusable, and its calls give the
  // same 408 as a silent server.
  HttpTransport refused(HttpTransportOptions{"http://10.0.0.1:8080"});
  EXPECT_FALSE(refused.IsUsable());
  EXPECT_EQ(refused.Exchange({BackendCall::ServerTime, "", Json::object()}).statusCode, "408");

  // Not bound: a non-loopback address without a certificate, and a certificate that cannot be read.
  BackendTestWorld world;
  BackendHttpServerOptions open;
  open.host = "0.0.0.0";
  EXPECT_EQ(BackendHttpServer(world.service, open).Bind(), -1);
  testing_support::TempFolder folder;
  const auto made = testing_support::MakeTestCertificates(folder.Path().string());
  ASSERT_FALSE(made.keyFile.empty()) << "OpenSSL made no certificates";
  struct Files {
    std::string cert, key;
  };
  // Each pair has exactly one thing wrong, so a failed Bind() can be put down to that file.
  for (const auto& files : std::vector<Files>{{folder.File("missing.pem"), made.keyFile},
                                              {made.certFile, folder.File("missing.key")},
                                              {made.caFile, made.keyFile}}) {  // a key of another certificate
    BackendHttpServerOptions tls;
    tls.tlsCertFile = files.cert;
    tls.tlsKeyFile = files.key;
    EXPECT_EQ(BackendHttpServer(world.service, tls).Bind(), -1) << files.cert << " " << files.key;
  }
}

TEST(BackendHttp, OverTlsTheServerIsReachedOnlyWithACertificateTheClientTrusts) {
  testing_support::TempFolder folder;
  const auto made = testing_support::MakeTestCertificates(folder.Path().string());
  ASSERT_FALSE(made.keyFile.empty()) << "OpenSSL made no certificates";
  BackendHttpServerOptions options = ServedWorld::Short();
  options.tlsCertFile = made.certFile;
  options.tlsKeyFile = made.keyFile;
  // A busy machine may take long over a handshake (reading the system's roots, say): the server
  // waits generously, so each refusal below is the client's and never the server's time-out.
  BackendHttpServerOptions patient = options;
  patient.readTimeoutMs = 60000;
  ServedWorld served(patient);
  // Bind() gives -1 when the certificate or key cannot be used, and every step below would then
  // fail for an unrelated reason.
  ASSERT_GT(served.port, 0);
  const std::string port = std::to_string(served.port);

  // Calls and the event stream over TLS: a friend request reaches the other player.
  auto a = served.Player("device-a", "Alpha", made.caFile);
  auto b = served.Player("device-b", "Beta", made.caFile);
  ExpectFriendRequestArrives(a, b);

  // Refused before anything is sent: the service never hears of these devices.
  struct Case {
    const char* name;
    std::string url;
    std::string caFile;
    const char* said;  // in the failure's message
  };
  // The first authority shares the name of the right one, so comparing issuer names is not enough
  // to refuse it; the signature must be checked. The third trusts the right authority but asks for
  // localhost, so only the host name can be at fault.
  const std::vector<Case> cases = {
      {"another authority of the same name", "https://127.0.0.1:" + port, made.otherCaFile, "certificate"},
      {"the system's roots", "https://127.0.0.1:" + port, "", "certificate"},
      {"a name the certificate does not hold", "https://localhost:" + port, made.caFile, "certificate"},
      {"plain HTTP to a TLS port", "http://127.0.0.1:" + port, "", "no answer"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    HttpTransportOptions untrusting{c.url};
    untrusting.caFile = c.caFile;
    HttpTransport transport(untrusting);
    // A separate id for each case, so a sign-up that slipped through in one cannot affect the
    // login check of another.
    const std::string id = "untrusted" + std::to_string(i);
    const BackendResult result = transport.Exchange({BackendCall::CustomSignUp, "", {{"id", id}, {"password", "pw"}}});
    EXPECT_EQ(result.statusCode, "408") << c.name;
    EXPECT_NE(result.message.find(c.said), std::string::npos) << c.name << ": " << result.message;
    // The login goes straight to the service, past the network. Had the refused sign-up been
    // delivered, the account would exist and this would succeed.
    const BackendRequest login{BackendCall::CustomLogin, "", {{"id", id}, {"password", "pw"}}};
    EXPECT_EQ(served.world.service.Handle(login).statusCode, "401") << c.name << ": the server was sent nothing";
  }

  // A client that never starts its handshake holds nothing up and is cut off by the read time-out
  // (a few seconds): the server closes it, long before the client's own generous wait ends.
  BackendHttpServerOptions cutting = options;
  // Taken from the first options, not from patient, because here the server's time-out is the
  // thing under test.
  cutting.readTimeoutMs = 3000;
  ServedWorld brief(cutting);
  ASSERT_GT(brief.port, 0);
  auto c = brief.Player("device-c", "Gamma", made.caFile);
  // Connected over TCP only: without a TLS hello the server is left waiting in the handshake.
  const int silent = Connect(brief.port);
  ASSERT_GE(silent, 0);
  // An established player is served while the silent handshake is still pending.
  EXPECT_TRUE(c->GetServerTime().isSuccess);
  timeval wait{60, 0};
  setsockopt(silent, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
  char reply[64];
  // 0 is an orderly close by the other side. The client's own 60 s time-out would give -1 instead.
  EXPECT_EQ(::recv(silent, reply, sizeof reply, 0), 0) << "closed by the server";
  ::close(silent);
}

TEST(BackendHttp, ServeListensBeyondLoopbackOnlyWithACertificateAndItsKey) {
  testing_support::TempFolder folder;
  const auto made = testing_support::MakeTestCertificates(folder.Path().string());
  ASSERT_FALSE(made.keyFile.empty()) << "OpenSSL made no certificates";
  struct Usage {
    std::map<std::string, std::string> options;
    const char* said;
  };
  // Refused as usage before anything is opened.
  for (const auto& c : std::vector<Usage>{{{{"listen", "0.0.0.0"}}, "--tls-cert FILE --tls-key FILE"},
                                          {{{"listen", "0.0.0.0"}, {"tls-cert", made.certFile}}, "go together"},
                                          {{{"tls-key", made.keyFile}}, "go together"}}) {
    std::ostringstream out, err;
    // 2 is the exit code for wrong usage, distinct from the 1 expected below when the files
    // themselves cannot be served.
    EXPECT_EQ(BackendServeCommand::Run(c.options, out, err), 2) << c.said;
    EXPECT_NE(err.str().find(c.said), std::string::npos) << err.str();
  }

  const std::string db = folder.File("served.db");
  {
    testing_support::Conversation unreadable(
        QUILLBIT_BACKEND_TOOL, {"--db", db, "serve", "--port", "0", "--tls-cert", made.certFile, "--tls-key", made.caFile});
    ASSERT_TRUE(unreadable.Started());
    // No line on its output means it never reached the point of announcing a port.
    EXPECT_FALSE(unreadable.ReadLine(10000)) << "a key of another certificate is not served";
    const int status = unreadable.Stop(SIGTERM);
    // WIFEXITED tells a process that ended by itself from one killed by the signal, so the 1 is
    // the tool's own exit code.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  }
  // Port 0 lets the system choose a free port, so the real one has to be read from the first line
  // printed.
  testing_support::Conversation server(
      QUILLBIT_BACKEND_TOOL, {"--db", db, "serve", "--port", "0", "--tls-cert", made.certFile, "--tls-key", made.keyFile});
  ASSERT_TRUE(server.Started());
  const auto first = server.ReadLine(10000);
  ASSERT_TRUE(first);
  const std::string prefix = "listening on 127.0.0.1:";
  // rfind() with position 0 can match only at the start, so this tests for a prefix. What follows
  // the prefix is the port used below.
  ASSERT_EQ(first->rfind(prefix, 0), 0u) << *first;
  {
    HttpTransportOptions options{"https://127.0.0.1:" + first->substr(prefix.size())};
    options.caFile = made.caFile;
    HttpTransport transport(options);
    EXPECT_TRUE(transport.Exchange({BackendCall::ServerTime, "", Json::object()}).isSuccess);
  }  // its connection closed, the stop below waits for nobody
  const int status = server.Stop(SIGTERM);
  // Exit code 0 after SIGTERM shows that the tool handles the signal and ends in order; the
  // default action would leave WIFEXITED false.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(BackendHttp, AsynchronousAnswersKeepTheirOrderAndABlockingCallWaitsForThem) {
  ServedWorld served;
  auto a = served.Player("device-a", "Alpha");
  std::vector<int> order;
  // Each callback holds its own copy of i but shares order, so the list records the sequence in
  // which the callbacks ran.
  for (int i = 0; i < 20; ++i)
    a->Insert("Pet", {{"n", i}}, [&order, i](const BackendResult& result) {
      EXPECT_EQ(result.statusCode, "201");
      order.push_back(i);
    });
  // Made after the inserts, the blocking read reaches the server after them.
  const BackendResult rows = a->GetMyData("Pet", 100);
  // All 20 rows are in the answer although no insert callback has run yet: the inserts were
  // carried out before the read.
  EXPECT_EQ(json::Get(rows.body, "rows").size(), 20u);
  EXPECT_TRUE(order.empty()) << "callbacks run only inside Poll()";
  EXPECT_TRUE(Eventually([&] {
    a->Poll();
    return order.size() == 20;
  }));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

// A poll its client gave up on (cut short, or its connection lost) may still wait at the server; the
// session's next poll takes over, so what comes meanwhile goes to the poll that is read.
TEST(BackendHttp, ASessionsNewerPollTakesItsEventsFromAnOlderOneStillWaiting) {
  BackendHttpServerOptions options = ServedWorld::Short();
  // Left alone, a poll would wait 5 s, so one that ends within 3 s was ended by something other
  // than its own limit.
  options.eventWaitMs = 5000;
  options.offlineAfterMs = 20000;
  ServedWorld served(options);
  BackendService& service = served.world.service;
  auto signUp = [&](const std::string& id) {
    return service.Handle({BackendCall::CustomSignUp, "", {{"id", id}, {"password", "pw"}}}).session;
  };
  const std::string tokenA = signUp("device-a");
  const std::string tokenB = signUp("device-b");
  ASSERT_FALSE(tokenA.empty());
  const std::string inDateA =
      json::GetString(json::Get(service.Handle({BackendCall::UserInfo, tokenA, Json::object()}).body, "row"), "inDate");
  ASSERT_TRUE(service.Handle({BackendCall::CreateNickname, tokenB, {{"nickname", "Beta"}}}).isSuccess);

  const httplib::Headers headers{{"Authorization", "Bearer " + tokenA}};
  // Every poll opens a connection of its own, so two can wait at once under the same token. The 10
  // s read time-out outlasts the server's 5 s wait.
  auto poll = [&] {
    httplib::Client client("127.0.0.1", served.port);
    client.set_read_timeout(std::chrono::seconds(10));
    const auto answer = client.Get("/v1/events", headers);
    const Json wire = answer ? Json::parse(answer->body, nullptr, false) : Json();
    EXPECT_EQ(json::GetString(wire, "statusCode"), "200");
    return json::Get(wire, "body");
  };
  const auto started = std::chrono::steady_clock::now();
  // launch::async forces a thread. Under the default policy the poll might not start until get(),
  // and wait_for() would report it deferred.
  std::future<Json> older = std::async(std::launch::async, poll);
  // Gives the older poll time to reach the server first; the test depends on that order.
  std::this_thread::sleep_for(200ms);
  std::future<Json> newer = std::async(std::launch::async, poll);
  std::this_thread::sleep_for(200ms);
  ASSERT_EQ(older.wait_for(3s), std::future_status::ready) << "the older poll steps aside at once";
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  // The older poll ends empty, and the request is sent only after this, so the event cannot have
  // been split between the two.
  EXPECT_TRUE(json::Get(older.get(), "notifications").empty());

  EXPECT_EQ(service.Handle({BackendCall::RequestFriend, tokenB, {{"inDate", inDateA}}}).statusCode, "204");
  // The newer poll has been waiting since about 200 ms after the start. The friend request must
  // end it; 4 s covers a slow machine.
  ASSERT_EQ(newer.wait_for(4s), std::future_status::ready);
  EXPECT_EQ(json::Get(newer.get(), "notifications").size(), 1u) << "the friend request reaches the poll that is read";
}

TEST(BackendHttp, TheEventStreamBringsFriendNotificationsChatLinesAndMembersGoneOffline) {
  ServedWorld served;
  auto a = served.Player("device-a", "Alpha");
  auto b = served.Player("device-b", "Beta");
  ExpectFriendRequestArrives(a, b);

  std::vector<ChatEvent> eventsA, eventsB;
  a->SetChatHandler([&](const ChatEvent& event) { eventsA.push_back(event); });
  b->SetChatHandler([&](const ChatEvent& event) { eventsB.push_back(event); });
  // Both players join the channel listed first, by its id, so that they end up in the same one.
  const std::string channel = json::GetString(a->GetGroupChannelList("ENGLISH").body["rows"][0], "inDate");
  ASSERT_TRUE(a->JoinChannel(0, "127.0.0.1", 50000, "ENGLISH", channel).success);
  ASSERT_TRUE(b->JoinChannel(0, "127.0.0.1", 50000, "ENGLISH", channel).success);
  // The count travels as text, so it is compared with "2" and not with a number.
  EXPECT_EQ(a->GetGroupChannelList("ENGLISH").body["rows"][0]["joinedUserCount"], "2");
  ASSERT_TRUE(a->ChatToChannel("hello <b>Beta</b>").isSuccess);
  ASSERT_TRUE(b->ChatToChannel("hi Alpha").isSuccess);
  // Looks for one line among all the events, since joins and a player's own lines may stand before
  // it and their order does not matter here.
  auto saw = [](const std::vector<ChatEvent>& events, const std::string& nickname, const std::string& line) {
    for (const auto& event : events)
      if (event.type == ChatEventType::Chat && event.member.nickname == nickname && event.message == line) return true;
    return false;
  };
  EXPECT_TRUE(Eventually([&] {
    a->ChatPoll();
    b->ChatPoll();
    return saw(eventsB, "Alpha", "hello <b>Beta</b>") && saw(eventsA, "Beta", "hi Alpha");
  }));

  // B's game is gone without a word: it stops polling and leaves A's channel as gone offline.
  b.client.reset();
  b.transport.reset();
  bool offline = false;
  EXPECT_TRUE(Eventually([&] {
    a->ChatPoll();
    // The whole list is searched on every pass, because handlers only append to it and the event
    // may come in any ChatPoll(). Once found, offline stays true.
    for (const auto& event : eventsA) offline |= event.type == ChatEventType::MemberOffline && event.member.nickname == "Beta";
    return offline;
  }));
  // The member gone offline has also left the channel's count, which falls from 2 to 1.
  EXPECT_EQ(a->GetGroupChannelList("ENGLISH").body["rows"][0]["joinedUserCount"], "1");
}

}  // namespace
}  // namespace sdk::testing
