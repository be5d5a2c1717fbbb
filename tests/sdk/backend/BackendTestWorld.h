#pragma once
// One in-memory service and any number of players, each with its own client, as the tests need.
#include <memory>
#include <string>
#include <vector>

#include "sdk/backend/BackendClient.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/InProcessTransport.h"

namespace sdk::testing {

// 2026-12-27 12:00:00 UTC
constexpr std::int64_t kNoon = 1798372800000;

struct Player {
  std::unique_ptr<InProcessTransport> transport;
  std::unique_ptr<BackendClient> client;
  std::string account;

  BackendClient& operator*() { return *client; }
  BackendClient* operator->() { return client.get(); }
};

class BackendTestWorld {
 public:
  explicit BackendTestWorld(std::string path = {})
      : service(BackendServiceOptions{std::move(path), 1000}) {
    service.Clock().Set(kNoon);
    // The sign-in stand-in's tokens look like "signed:<provider account>".
    service.SetTokenVerifier([](const std::string&, const std::string& token) -> std::optional<std::string> {
      if (token.rfind("signed:", 0) != 0) return std::nullopt;
      return token.substr(7);
    });
  }

  // A client that has not logged in.
  Player Guest() {
    Player player;
    player.transport = std::make_unique<InProcessTransport>(service);
    player.client = std::make_unique<BackendClient>(*player.transport);
    player.client->Initialize();
    return player;
  }

  // A signed-up, logged-in device account, with a nickname when one is given.
  Player Signed(const std::string& id, const std::string& nickname = {}) {
    Player player = Guest();
    BackendResult signUp = player->CustomSignUp(id, "pw-" + id);
    player.account = engine::json::GetString(signUp.body, "inDate");
    if (!nickname.empty()) player->CreateNickname(nickname);
    return player;
  }

  // Runs the async call and returns its answer after one poll.
  template <typename Call>
  static BackendResult Await(Player& player, Call&& call) {
    BackendResult answer;
    bool answered = false;
    call([&](const BackendResult& result) {
      answer = result;
      answered = true;
    });
    player->Poll();
    if (!answered) answer = BackendResult::Fail("-", "NoAnswer", "no answer after one poll");
    return answer;
  }

  BackendService service;
};

}  // namespace sdk::testing
