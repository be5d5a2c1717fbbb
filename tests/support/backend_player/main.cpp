// A player of its own for the multi-process tests: one process, one HTTP client, one account. It
// reads one JSON command per line on stdin and answers one JSON line on stdout.
//   {"op":"signup","id":ID,"nickname":NAME}      -> {"account": inDate, "session": token}
//   {"op":"publish","row":{...}}                 -> the insert's result
//   {"op":"random"} {"op":"publicRow","inDate":X} {"op":"requestFriend","inDate":X}
//   {"op":"acceptFriend","inDate":X} {"op":"received"} {"op":"friends"} {"op":"message","inDate":X,"text":T}
//   {"op":"inbox"} {"op":"posts"}                 -> the call's result
//   {"op":"join"} {"op":"say","text":T} {"op":"members"} -> the chat call's result, joinedUserCount
//   {"op":"waitNotification"}                     -> {"requests": N, "accepted": N} once one came
//   {"op":"waitChat","nickname":N,"text":T}       -> {"seen": bool}
//   {"op":"waitOffline","nickname":N}             -> {"seen": bool}
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/backend/HttpTransport.h"

namespace {

using engine::Json;
namespace json = engine::json;
using sdk::BackendResult;

// Tests `done` before the clock, so a condition that already holds returns without a sleep, and
// `done` runs at least once whatever the limit. Callers put their polling inside `done`, which
// makes this loop the thing that drives the client while a command waits. The limit is looked at
// only between calls, so a slow `done` can overrun it.
bool Within(std::chrono::seconds limit, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

// Handles one command to its end before reading the next. The notification counters and the chat
// events live outside the loop, so what arrives while one command polls is still there for a later
// wait command. The process ends with 0 when stdin closes.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: backend_player http://127.0.0.1:PORT\n");
    return 2;
  }
  // The log goes to stderr because stdout carries the answers, and a stray log line there would be
  // read as one.
  engine::Log::SetSink([](engine::LogType, const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
  sdk::HttpTransport transport(sdk::HttpTransportOptions{argv[1]});
  sdk::BackendClient client(transport);
  client.Initialize();

  int requests = 0;
  int accepted = 0;
  client.SetFriendNotificationHandlers([&] { ++requests; }, [&] { ++accepted; });
  std::vector<sdk::ChatEvent> events;
  client.SetChatHandler([&](const sdk::ChatEvent& event) { events.push_back(event); });
  std::string channel;

  // Runs an asynchronous call and waits for its callback inside Poll(), as the game's fixed step would.
  auto await = [&](const std::function<void(sdk::BackendClient::Callback)>& call) {
    // Stands as the answer when no callback comes within ten seconds, so the command still gets
    // its line.
    BackendResult answer = BackendResult::Fail("-", "NoAnswer", "no answer");
    bool answered = false;
    call([&](const BackendResult& result) {
      answer = result;
      answered = true;
    });
    Within(std::chrono::seconds(10), [&] {
      client.Poll();
      return answered;
    });
    return answer.ToJson();
  };
  // Searches every event since the process began, not just new ones: a message that arrived before
  // the wait counts, and the same event can satisfy two waits. Tests should therefore use a
  // different text for each message they wait for. An empty text matches any message.
  auto seen = [&](sdk::ChatEventType type, const std::string& nickname, const std::string& text) {
    return Within(std::chrono::seconds(10), [&] {
      client.ChatPoll();
      for (const auto& event : events)
        if (event.type == type && event.member.nickname == nickname && (text.empty() || event.message == text))
          return true;
      return false;
    });
  };

  std::string line;
  while (std::getline(std::cin, line)) {
    // With exceptions turned off, a malformed line gives a discarded value here instead of ending
    // the process.
    const Json command = Json::parse(line, nullptr, false);
    const std::string op = json::GetString(command, "op");
    const std::string inDate = json::GetString(command, "inDate");
    Json answer;
    if (op == "signup") {
      // The password follows from the id, so id "a" signs up with "pw-a" and the command need not
      // carry one. The nickname call comes second because it acts on the account just made.
      const BackendResult signUp = client.CustomSignUp(json::GetString(command, "id"), "pw-" + json::GetString(command, "id"));
      client.CreateNickname(json::GetString(command, "nickname"));
      // The session goes to the test only, which tries it on another server.
      answer = {{"account", json::GetString(signUp.body, "inDate")}, {"session", signUp.session}};
    } else if (op == "publish") {
      answer = await([&](auto done) { client.InsertPublicContents("PublicUserInfo", json::Get(command, "row"), done); });
    } else if (op == "random") {
      answer = await([&](auto done) { client.GetRandomUsers("PublicUserInfo", "randomKey", 0, 0, 10, done); });
    } else if (op == "publicRow") {
      answer = await([&](auto done) { client.GetPublicContentsByInDate("PublicUserInfo", inDate, done); });
    } else if (op == "requestFriend") {
      answer = await([&](auto done) { client.RequestFriend(inDate, done); });
    } else if (op == "acceptFriend") {
      answer = await([&](auto done) { client.AcceptFriend(inDate, done); });
    } else if (op == "received") {
      answer = await([&](auto done) { client.GetReceivedRequestList(done); });
    } else if (op == "friends") {
      answer = await([&](auto done) { client.GetFriendList(done); });
    } else if (op == "message") {
      answer = await([&](auto done) { client.SendMessage(inDate, json::GetString(command, "text"), done); });
    } else if (op == "inbox") {
      answer = await([&](auto done) { client.GetReceivedMessageList(done); });
    } else if (op == "posts") {
      answer = await([&](auto done) { client.GetPostList(done); });
    } else if (op == "join") {
      // Joins the first channel listed, so players that are to meet must be given the same first
      // row.
      channel = json::GetString(client.GetGroupChannelList("ENGLISH").body["rows"][0], "inDate");
      answer = {{"success", client.JoinChannel(0, "127.0.0.1", 50000, "ENGLISH", channel).success}};
    } else if (op == "say") {
      answer = client.ChatToChannel(json::GetString(command, "text")).ToJson();
    } else if (op == "members") {
      answer = {{"joined", json::GetString(client.GetGroupChannelList("ENGLISH").body["rows"][0], "joinedUserCount")}};
    } else if (op == "waitNotification") {
      // Returns at once when a notification was already counted during an earlier command.
      Within(std::chrono::seconds(10), [&] {
        client.Poll();
        return requests + accepted > 0;
      });
      answer = {{"requests", requests}, {"accepted", accepted}};
      // Each notification is reported once: two requests give {"requests": 2, "accepted": 0}, and
      // the next wait starts again from zero. A wait that times out answers with two zeros.
      requests = accepted = 0;
    } else if (op == "waitChat") {
      answer = {{"seen", seen(sdk::ChatEventType::Chat, json::GetString(command, "nickname"), json::GetString(command, "text"))}};
    } else if (op == "waitOffline") {
      // The empty text leaves the event type and the nickname as the only conditions.
      answer = {{"seen", seen(sdk::ChatEventType::MemberOffline, json::GetString(command, "nickname"), "")}};
    } else {
      // An unknown op is answered too, which keeps one answer to each command for the test that
      // reads them in step.
      answer = {{"error", "unknown op"}};
    }
    // An indent of -1 keeps the JSON on one line, and line breaks inside strings are escaped.
    // Invalid UTF-8 is replaced rather than thrown on, and std::endl flushes, without which the
    // answer could sit in the buffer while the test waits on the pipe.
    std::cout << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
  }
  return 0;
}
