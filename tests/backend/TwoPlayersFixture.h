/*
 * Brings two players onto one in-memory backend, so that tests can watch what one of them sees of
 * the other. The first goes through the game's real start-up; the second is a bare client with its
 * own transport, signed up directly against the same service. The service exists only once the
 * first player's start-up has made the connection, so the second client is built after it. Chat
 * events for the second player collect in otherEvents, and the test has to poll that client to
 * receive them.
 */
#pragma once
// The game started on the start-up road and signed in with the social network, and a second player
// on a plain client of the same in-memory service, with its own nickname.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/ChatEvent.h"
#include "sdk/backend/InProcessTransport.h"
#include "sdk/signin/SignInLedger.h"
#include "sdk/social/SocialSdk.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"

namespace test {

class TwoPlayers : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the harness already exists when the start-up state
  // is set.
  TwoPlayers() { BeginStartUpRoad(); }
  // The client refers to the transport and the transport to the service, so they are released in
  // that order, before the start-up state is ended.
  ~TwoPlayers() override {
    other.reset();
    otherTransport.reset();
    EndStartUpRoad();
  }

  // Assertions that stop a test cannot be used in a constructor, so the sign-in is done here. If
  // one fails, the test body is skipped.
  void SetUp() override {
    engine::Application::systemLanguage = engine::SystemLanguage::English;
    ReturningPlayerSettings();
    // The issued token has to be in the ledger before the first scene loads, since start-up signs
    // in with it.
    sdk::SignInLedger::Section("social")["token"] = sdk::SignInLedger::Issue("Facebook", sdk::SocialSdk::Player());
    game.LoadScene(0);
    ASSERT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 15));
    game.RunFor(0.5);
    ASSERT_TRUE(BackendManager::IsLoggedIn);
    ASSERT_FALSE(Nickname().empty());

    otherTransport = std::make_unique<sdk::InProcessTransport>(service());
    other = std::make_unique<sdk::BackendClient>(*otherTransport);
    other->Initialize();
    const sdk::BackendResult signUp = other->CustomSignUp("second-device", "second-password");
    ASSERT_TRUE(signUp.isSuccess);
    otherAccount = engine::json::GetString(signUp.body, "inDate");
    ASSERT_TRUE(other->CreateNickname(kOtherName).isSuccess);
    // The handler captures this fixture, so the client must not outlive it.
    other->SetChatHandler([this](const sdk::ChatEvent& event) { otherEvents.push_back(event); });
  }

  sdk::BackendService& service() { return *BackendConnection::Service(); }
  sdk::BackendClient& client() { return *BackendConnection::Client(); }
  std::string Nickname() { return client().GetNickname(); }

  // The second player joins the first channel of a group.
  void OtherJoins(const std::string& group = "ENGLISH") {
    const sdk::BackendResult list = other->GetGroupChannelList(group);
    const std::string channel = engine::json::GetString(list.body["rows"][0], "inDate");
    // A failed assertion leaves only this helper, not the calling test. The calling test goes on
    // and can check the result with HasFatalFailure.
    ASSERT_TRUE(other->JoinChannel(0, "127.0.0.1", 50000, group, channel).success);
    other->ChatPoll();
  }

  static constexpr const char* kOtherName = "Beta";
  GameHarness game;
  std::unique_ptr<sdk::InProcessTransport> otherTransport;
  std::unique_ptr<sdk::BackendClient> other;
  std::string otherAccount;
  std::vector<sdk::ChatEvent> otherEvents;
};

}  // namespace test
