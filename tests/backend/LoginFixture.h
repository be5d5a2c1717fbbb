#pragma once
// A backend manager over a fresh in-memory service, with the cipher and the games-service wrapper
// beside it, as the persistent root holds them; and a second client that plays the same player
// elsewhere (another device), for rows the server already holds.
#include <memory>
#include <string>

#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "backend/GPGSManager.h"
#include "engine/GameObject.h"
#include "engine/SystemInfo.h"
#include "profile/Encryptor.h"
#include "profile/Mng_Encryption.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/backend/BackendService.h"
#include "sdk/backend/InProcessTransport.h"
#include "tests/support/GameHarness.h"

namespace test {

class LoginFixture {
 public:
  // An empty path keeps the service in memory.
  explicit LoginFixture(const std::string& databasePath = "") {
    BackendConnection::Open({databasePath, 1, "", ""});
    engine::GameObject::Create("Mng_Encryption")->AddComponent<Mng_Encryption>();
    manager = BackendManager::FindOrCreate();
    manager->ShowLog = true;
    BackendManager::IsLoggedIn = false;
  }
  ~LoginFixture() {
    other.reset();
    otherTransport.reset();
    BackendConnection::Close();
  }

  sdk::BackendService& service() { return *BackendConnection::Service(); }
  sdk::BackendClient& client() { return *BackendConnection::Client(); }
  GPGSManager* AddGames() { return engine::GameObject::Create("GPGSManager")->AddComponent<GPGSManager>(); }
  void Start() {
    manager->Initialize([this] { ++completions; });
  }
  // Runs the start-up until it has completed and the session has settled.
  bool Settle(double seconds = 2) {
    return game.RunUntil([this] { return completions > 0 && manager->callType == BackendManager::CallState::Wait &&
                                         client().PendingCount() == 0; },
                         seconds);
  }

  // A client of the same service, logged in as `token` says.
  sdk::BackendClient& Other(const std::string& token, sdk::FederationType type) {
    otherTransport = std::make_unique<sdk::InProcessTransport>(service());
    other = std::make_unique<sdk::BackendClient>(*otherTransport);
    other->Initialize();
    other->FederationLogin(token, type, "etc", [](const sdk::BackendResult&) {});
    other->Poll();
    return *other;
  }

  static std::string DeviceId() { return engine::SystemInfo::deviceUniqueIdentifier; }
  static std::string DevicePassword() { return Encryptor::GetEncryptString(DeviceId(), true); }

  test::GameHarness game;
  BackendManager* manager = nullptr;
  int completions = 0;
  std::unique_ptr<sdk::InProcessTransport> otherTransport;
  std::unique_ptr<sdk::BackendClient> other;
};

}  // namespace test
