// The backend server against clients that do not play fair: oversized and endless requests, slow
// and silent connections, password guessing, an account that stores without end, and an old
// password still signed in elsewhere. Each server is this test's own, on loopback.
#include <gtest/gtest.h>
#include <sys/wait.h>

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

}  // namespace
}  // namespace sdk::testing
