// The backend server against clients that do not play fair: oversized and endless requests, slow
// and silent connections, password guessing, an account that stores without end, and an old
// password still signed in elsewhere. Each server is this test's own, on loopback.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/backend/BackendHttpServer.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/HttpTransport.h"
#include "tests/sdk/backend/RawHttpClient.h"
#include "tests/support/ChildProcess.h"

namespace sdk::testing {
namespace {

using engine::Json;
namespace json = engine::json;

// One service (in memory) behind its own loopback server.
class Served {
 public:
  explicit Served(BackendHttpServerOptions chosen = {}) : options(chosen), service(BackendServiceOptions{"", 1000}), server(service, chosen) {
    port = server.Bind();
    if (port > 0) serving = std::thread([this] { server.Run(); });
  }
  ~Served() {
    server.Stop();
    if (serving.joinable()) serving.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

  BackendHttpServerOptions options;
  BackendService service;
  BackendHttpServer server;
  int port = -1;
  std::thread serving;
};

// A game's own connection to the server, as the players' clients make it.
struct Game {
  explicit Game(const std::string& url) : transport(HttpTransportOptions{url}) {}
  BackendResult Call(const char* call, Json args, const std::string& session = {}) {
    return transport.Exchange({call, session.empty() ? token : session, std::move(args)});
  }
  BackendResult SignUp(const std::string& id, const std::string& password) {
    BackendResult result = Call(BackendCall::CustomSignUp, {{"id", id}, {"password", password}});
    token = result.session;
    return result;
  }
  HttpTransport transport;
  std::string token;
};

TEST(HostileClient, ABracketedIpv6LoopbackAddressIsServedAsWritten) {
  {
    const int six = ::socket(AF_INET6, SOCK_STREAM, 0);
    sockaddr_in6 any{};
    any.sin6_family = AF_INET6;
    inet_pton(AF_INET6, "::1", &any.sin6_addr);
    const bool bindable = six >= 0 && ::bind(six, reinterpret_cast<sockaddr*>(&any), sizeof(any)) == 0;
    if (six >= 0) ::close(six);
    if (!bindable) GTEST_SKIP() << "no IPv6 loopback here";
  }
  for (const char* written : {"[::1]", "::1"}) {
    testing_support::Conversation server(QUILLBIT_BACKEND_TOOL, {"--db", ":memory:", "serve", "--listen", written, "--port", "0"});
    const auto line = server.ReadLine(20000);
    ASSERT_TRUE(line) << written << " is not served";
    const std::size_t colon = line->rfind(':');
    ASSERT_NE(colon, std::string::npos) << *line;
    RawHttpClient client(std::stoi(line->substr(colon + 1)), "::1");
    ASSERT_TRUE(client.Connected()) << written;
    ASSERT_TRUE(client.Send(CallRequest(BackendCall::ServerTime, "{}")));
    const auto answer = client.Read();
    ASSERT_TRUE(answer) << written;
    EXPECT_EQ(answer->status, 200) << written;
    const int status = server.Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << written << ": " << status;
  }
}

TEST(HostileClient, APasswordChangeEndsEveryOtherSessionOfTheAccount) {
  Served served;
  Game owner(served.Url()), thief(served.Url()), other(served.Url());
  ASSERT_EQ(owner.SignUp("owner", "old-secret").statusCode, "201");
  ASSERT_EQ(other.SignUp("bystander", "theirs").statusCode, "201");
  // Someone who learnt the old password logged in on another device, and sits in the chat there.
  const BackendResult stolen = thief.Call(BackendCall::CustomLogin, {{"id", "owner"}, {"password", "old-secret"}});
  ASSERT_EQ(stolen.statusCode, "200");
  thief.token = stolen.session;
  ASSERT_TRUE(owner.Call(BackendCall::CreateNickname, {{"nickname", "Owner"}}).isSuccess);
  const std::string channel =
      json::GetString(thief.Call(BackendCall::ChatChannels, {{"group", "ENGLISH"}}).body["rows"][0], "inDate");
  ASSERT_TRUE(thief.Call(BackendCall::ChatJoin, {{"channelType", 0}, {"group", "ENGLISH"}, {"inDate", channel}}).isSuccess);

  ASSERT_EQ(owner.Call(BackendCall::ChangePassword, {{"current", "old-secret"}, {"password", "new-secret"}}).statusCode,
            "204");
  EXPECT_EQ(thief.Call(BackendCall::UserInfo, Json::object()).statusCode, "401") << "the other session has ended";
  EXPECT_EQ(owner.Call(BackendCall::UserInfo, Json::object()).statusCode, "200") << "the session that changed it stays";
  EXPECT_EQ(other.Call(BackendCall::UserInfo, Json::object()).statusCode, "200") << "other accounts are untouched";
  const Json rows = other.Call(BackendCall::ChatChannels, {{"group", "ENGLISH"}}).body["rows"];
  EXPECT_EQ(json::GetString(rows[0], "joinedUserCount"), "0") << "the ended session left the chat";
  EXPECT_EQ(thief.Call(BackendCall::CustomLogin, {{"id", "owner"}, {"password", "old-secret"}}).statusCode, "401");
  EXPECT_EQ(thief.Call(BackendCall::CustomLogin, {{"id", "owner"}, {"password", "new-secret"}}).statusCode, "200");
}


// Every limit a request can cross, each refused as soon as it is crossed: the server reads no more
// of it than the limit, and goes on serving the next client.
TEST(HostileClient, OversizedRequestsAreRefusedWhereTheyCrossTheLimitNotAfterBeingReadWhole) {
  BackendHttpServerOptions options;
  options.readTimeoutMs = 60000;  // nothing here may be cut off for being slow
  Served served(options);
  const std::string head = "POST /v1/calls/serverTime HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  struct Case {
    const char* name;
    std::string request;  // sent whole; the server's answer must come without anything more
    int status;
  };
  const std::vector<Case> cases = {
      {"a declared length of 2^62", head + "Content-Length: 4611686018427387904\r\n\r\n", 413},
      {"a declared length of 20 digits", head + "Content-Length: 99999999999999999999\r\n\r\n", 413},
      {"a declared length one past 4 MiB", head + "Content-Length: 4194305\r\n\r\n", 413},
      {"a chunk past 4 MiB", head + "Transfer-Encoding: chunked\r\n\r\n400001\r\n", 413},
      {"chunks adding up past 4 MiB", head + "Transfer-Encoding: chunked\r\n\r\n" + "200000\r\n" + std::string(0x200000, 'x') +
                                          "\r\n200000\r\n" + std::string(0x200000, 'x') + "\r\n1\r\n", 413},
      {"a header of 64 KiB", head + "X-Pad: " + std::string(64u << 10, 'h') + "\r\n", 431},
      {"many small headers", [&] {
         std::string many = head;
         for (int i = 0; i < 2000; ++i) many += "X-" + std::to_string(i) + ": v\r\n";
         return many;
       }(), 431},
      {"a request line of 64 KiB", "POST /v1/calls/" + std::string(64u << 10, 'a') + " HTTP/1.1\r\n", 431},
      {"a transfer coding not spoken", head + "Transfer-Encoding: gzip\r\n\r\n", 501},
      {"both framings", head + "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n", 400},
      {"two lengths", head + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}", 400},
      {"a bad chunk size", head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
  };
  for (const auto& c : cases) {
    RawHttpClient client(served.port);
    ASSERT_TRUE(client.Connected()) << c.name;
    client.Send(c.request);
    const auto answer = client.Read();
    ASSERT_TRUE(answer) << c.name << ": no answer before the rest was sent";
    EXPECT_EQ(answer->status, c.status) << c.name;
    EXPECT_EQ(json::GetString(Json::parse(answer->body, nullptr, false), "statusCode"), std::to_string(c.status))
        << c.name << ": the refusal in a result body too";
    EXPECT_TRUE(client.ClosedByServer()) << c.name << ": the connection ends with the refusal";
  }

  // Within the limits, every framing reaches the service and the connection goes on.
  RawHttpClient client(served.port);
  const std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n1\r\n{\r\n1;ext=1\r\n}\r\n0\r\nX-Trailer: t\r\n\r\n";
  const std::string expecting = head + "Expect: 100-continue\r\nContent-Length: 2\r\n\r\n";
  ASSERT_TRUE(client.Send(chunked));
  auto answer = client.Read();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200) << answer->head;
  ASSERT_TRUE(client.Send(expecting));
  answer = client.Read();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 100) << "told to go on";
  ASSERT_TRUE(client.Send("{}"));
  answer = client.Read();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  // A chunked body of exactly 4 MiB is still whole, and a body over 1 MiB is the service's to refuse.
  std::string atLimit = "POST /v1/calls/serverTime HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n400000\r\n" +
                        std::string(4u << 20, ' ') + "\r\n0\r\n\r\n";
  atLimit.replace(atLimit.size() - 7 - (4u << 20), 2, "{}");
  ASSERT_TRUE(client.Send(atLimit));
  answer = client.Read();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
}

// A server that no longer grows with what it is sent: a body streamed in without end is cut off at
// the limit, whatever the pace.
TEST(HostileClient, AnEndlessChunkedBodyIsCutOffAtTheLimit) {
  Served served;
  RawHttpClient client(served.port);
  ASSERT_TRUE(client.Send("POST /v1/calls/privateInsert HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"));
  const std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
  std::size_t sent = 0;
  std::thread writer([&] {
    // 200 MB if nobody stops it; a refused connection fails the sends long before.
    for (int i = 0; i < 3200 && client.Send(chunk); ++i) sent += 0x10000;
  });
  const bool closed = client.ClosedByServer(60000);
  writer.join();
  EXPECT_TRUE(closed);
  EXPECT_EQ(client.Pending().rfind("HTTP/1.1 413", 0), 0u) << client.Pending().substr(0, 60);
  EXPECT_LT(sent, std::size_t(64) << 20) << "the server stopped reading near the limit";
}

// Half a request, then silence or a byte now and then: cut off at the request's deadline, with
// "408"; an idle kept connection just closes. Neither holds up anyone else meanwhile.
TEST(HostileClient, ASlowRequestIsCutOffAtItsDeadlineWhateverItsPace) {
  BackendHttpServerOptions options;
  options.readTimeoutMs = 1500;
  options.idleMs = 1500;
  Served served(options);
  RawHttpClient silent(served.port), dribbling(served.port), idle(served.port);
  ASSERT_TRUE(silent.Send("POST /v1/calls/serverTime HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{"));
  ASSERT_TRUE(dribbling.Send("P"));
  std::atomic<bool> done{false};
  std::thread drip([&] {
    const std::string rest = "OST /v1/calls/serverTime HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    for (std::size_t i = 0; !done; ++i) {
      if (!dribbling.Send(std::string(1, i < rest.size() ? rest[i] : 'z'))) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  Game player(served.Url());
  EXPECT_EQ(player.Call(BackendCall::ServerTime, Json::object()).statusCode, "200") << "served meanwhile";
  for (RawHttpClient* slow : {&silent, &dribbling}) {
    EXPECT_TRUE(slow->ClosedByServer(60000));
    EXPECT_EQ(slow->Pending().rfind("HTTP/1.1 408", 0), 0u) << slow->Pending().substr(0, 40);
  }
  EXPECT_TRUE(idle.ClosedByServer(60000));
  EXPECT_EQ(idle.Pending(), "") << "an idle connection is closed without a word";
  done = true;
  drip.join();
}

// Raises this process's descriptor limit for tests that hold a thousand connections.
bool RoomForConnections(std::size_t count) {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return false;
  if (files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  return files.rlim_cur >= 3 * count;
}

// A thousand slow connections from many addresses, and as many as one address may hold: new
// players are still served, and players waiting for events are never starved.
TEST(HostileClient, SlowConnectionsCannotKeepNewPlayersOrEventStreamsOut) {
  constexpr std::size_t kSlow = 1000;
  if (!RoomForConnections(kSlow + 200)) GTEST_SKIP() << "too few file descriptors for this test";
  BackendHttpServerOptions options;
  options.maxConnections = 64;
  options.maxWaiting = 32;
  options.maxPerAddress = 8;
  options.readTimeoutMs = 120000;  // they are shut out by the caps, not by their pace
  options.idleMs = 120000;
  options.eventWaitMs = 20000;
  Served served(options);

  // Waiting for events (a player each), more than the connection cap: counted apart.
  std::vector<std::unique_ptr<RawHttpClient>> polls;
  std::vector<std::string> tokens;
  for (int i = 0; i < 80; ++i) {
    // Each from an address of its own, as players are.
    const std::string source = "127.0.0." + std::to_string(10 + i);
    RawHttpClient signing(served.port, source);
    ASSERT_TRUE(signing.Send(CallRequest(BackendCall::CustomSignUp, Json{{"id", "waiting-" + std::to_string(i)}, {"password", "pw"}}.dump())));
    const auto signedUp = signing.Read();
    ASSERT_TRUE(signedUp);
    tokens.push_back(json::GetString(Json::parse(signedUp->body, nullptr, false), "session"));
    ASSERT_FALSE(tokens.back().empty());
    auto poll = std::make_unique<RawHttpClient>(served.port, source);
    ASSERT_TRUE(poll->Send("GET /v1/events HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + tokens.back() + "\r\n\r\n"));
    polls.push_back(std::move(poll));
  }

  std::vector<std::unique_ptr<RawHttpClient>> slow;
  for (std::size_t i = 0; i < kSlow; ++i) {
    // 127.0.1.0 - 127.0.4.255: four connections an address, under the per-address cap.
    const std::string source = "127.0." + std::to_string(1 + i / 1024) + "." + std::to_string((i / 4) % 256);
    auto client = std::make_unique<RawHttpClient>(served.port, source);
    if (client->Connected()) client->Send("POST /v1/calls/serverTime HTTP/1.1\r\nHost: x\r\nContent-Len");
    slow.push_back(std::move(client));
  }
  // The server has taken them all in, keeping only the newest waiting ones.
  std::size_t closed = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (closed < kSlow - static_cast<std::size_t>(options.maxWaiting) && std::chrono::steady_clock::now() < until) {
    closed = 0;
    for (auto& client : slow) closed += client->ClosedByServer(0) ? 1 : 0;
  }
  EXPECT_GE(closed, kSlow - static_cast<std::size_t>(options.maxWaiting)) << "the slow ones made room";
  Game newcomer(served.Url());
  EXPECT_EQ(newcomer.SignUp("newcomer", "pw").statusCode, "201") << "a new player is served";
  EXPECT_EQ(newcomer.Call(BackendCall::UserInfo, Json::object()).statusCode, "200");

  // One address past its cap hears "busy" at once.
  std::vector<std::unique_ptr<RawHttpClient>> greedy;
  for (int i = 0; i < options.maxPerAddress; ++i) {
    greedy.push_back(std::make_unique<RawHttpClient>(served.port, "127.0.9.9"));
    ASSERT_TRUE(greedy.back()->Send(CallRequest(BackendCall::ServerTime, "{}")));
    const auto answer = greedy.back()->Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
  }
  RawHttpClient over(served.port, "127.0.9.9");
  ASSERT_TRUE(over.Connected());
  over.Send(CallRequest(BackendCall::ServerTime, "{}"));
  const auto busy = over.Read();
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->status, 503);

  // The waiting players still get their events: a friend request reaches each.
  const std::string inDate =
      json::GetString(json::Get(newcomer.Call(BackendCall::UserInfo, Json::object(), tokens[0]).body, "row"), "inDate");
  ASSERT_TRUE(newcomer.Call(BackendCall::RequestFriend, {{"inDate", inDate}}).isSuccess);
  const auto events = polls[0]->Read(60000);
  ASSERT_TRUE(events) << "the event stream answered";
  EXPECT_EQ(events->status, 200);
  EXPECT_NE(events->body.find("notifications"), std::string::npos);
  const auto counts = served.server.Connections();
  EXPECT_LE(counts.waiting, options.maxWaiting);
  EXPECT_GE(counts.eventStreams, 79) << "the other players still wait for their events";
}

}  // namespace
}  // namespace sdk::testing
