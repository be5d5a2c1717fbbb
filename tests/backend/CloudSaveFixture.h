#pragma once
// A player signed in with the games service, with a loaded profile, and the same player on a
// second device (another client of the same service) that reads and writes the server rows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "sdk/backend/BackendCall.h"
#include "sdk/signin/GamesSignIn.h"
#include "sdk/signin/SignInLedger.h"
#include "tests/backend/LoginFixture.h"

namespace test {

class CloudSaveFixture : public LoginFixture {
 public:
  using Outcome = BackendManager::SaveOutcome;
  using Report = BackendManager::SaveReport;

  explicit CloudSaveFixture(const std::string& databasePath = "") : LoginFixture(databasePath) {
    AddGames();
    Start();
    Settle();
    UserManager::Load();
  }

  // The player's games-service login (the first-login popup it opens is left alone).
  bool SignIn() {
    std::optional<BackendManager::LoginResult> answer;
    manager->GPGSLogin([&answer](BackendManager::LoginResult result) { answer = result; });
    game.RunUntil([&] { return answer.has_value(); }, 2);
    game.RunFor(0.1);
    return answer == BackendManager::LoginResult::Success && BackendManager::IsLoggedIn;
  }

  // The sign-in wrappers and the cipher survive scene loads, as they do on the persistent root.
  void KeepAcrossScenes() {
    if (auto* games = engine::FindObjectOfType<GPGSManager>()) engine::DontDestroyOnLoad(games->gameObject());
    if (auto* cipher = engine::FindObjectOfType<Mng_Encryption>()) engine::DontDestroyOnLoad(cipher->gameObject());
  }

  // The device's highest played stage becomes `lastIndex`, saved locally.
  static void PlayTo(int lastIndex) {
    UserManager::ForceSettingToStage(lastIndex + 1);
    UserManager::Save(false);
  }
  static std::string StageText(int lastIndex) {
    std::string text = "{\"list\":[";
    for (int i = 0; i <= lastIndex; ++i) text += (i ? "," : "") + std::string("{\"i\":") + std::to_string(i) + ",\"si\":1}";
    return text + "]}";
  }

  // The second device: the same provider account on another client.
  sdk::BackendClient& Elsewhere() {
    if (!other) Other(sdk::SignInLedger::Issue("Google", sdk::GamesSignIn::Player()), sdk::FederationType::Google);
    return *other;
  }
  // All of the player's rows of a table, newest first, as (row id, text).
  std::vector<std::pair<std::string, std::string>> Rows(const std::string& table) {
    const sdk::BackendResult answer = Elsewhere().GetMyData(table, 100);
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& row : engine::json::Get(answer.body, "rows"))
      rows.emplace_back(engine::json::GetString(engine::json::Get(row, "inDate"), "S"),
                        engine::json::GetString(engine::json::Get(row, "val"), "S"));
    return rows;
  }
  std::string ServerText(const std::string& table) {
    auto rows = Rows(table);
    return rows.empty() ? std::string() : rows.front().second;
  }
  // The second device writes one table (insert when it has no row), answered at once.
  void WriteElsewhere(const std::string& table, const std::string& text) {
    auto rows = Rows(table);
    if (rows.empty())
      Elsewhere().Insert(table, {{"val", text}}, [](const sdk::BackendResult&) {});
    else
      Elsewhere().Update(table, rows.front().first, {{"val", text}}, [](const sdk::BackendResult&) {});
    Elsewhere().Poll();
  }

  // Runs an upload to its end and returns its report (nothing when it never reported).
  std::optional<Report> Upload(double seconds = 30) {
    std::optional<Report> report;
    if (!manager->SaveData([&report](const Report& r) { report = r; })) return std::nullopt;
    game.RunUntil([&] { return report.has_value(); }, seconds);
    return report;
  }
};

}  // namespace test
