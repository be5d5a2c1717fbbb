#pragma once
// The house scene loaded on its own as a later entry (back from a chapter), with a player who has
// cleared some quests and played some stages; the day's automatic popups are already behind them
// unless a test asks for them.
#include <gtest/gtest.h>

#include <vector>

#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "house/MainUIManager.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "tests/support/GameHarness.h"

class LobbyTest : public ::testing::Test {
 protected:
  LobbyTest() {
    engine::Prefs::SetInt("Language", 1);
    engine::CheckedPrefs::ReloadSettings();
    PetManager::Pets.clear();
    UserManager::Load();
    BackendManager::IsLoggedIn = false;
  }
  ~LobbyTest() override {
    UserManager::user.reset();
    PetManager::Pets.clear();
    BackendManager::IsLoggedIn = false;
  }

  // A player at `stageIndex` (that many stages and one more played) with `pets` pets of kinds 0, 1 ...
  void SetPlayer(int stageIndex, int pets = 0, std::vector<int> quests = {0, 1, 2}) {
    User& user = *UserManager::user;
    user.ClearedQuestList = std::move(quests);
    user.PlayedStageInfo.clear();
    for (int stage = 0; stage <= stageIndex; ++stage) user.PlayedStageInfo.emplace_back(stage, 3);
    for (int kind = 0; kind < pets; ++kind) PetManager::Create(kind, false);
  }
  // Today's daily reward, notification answer and special offers are behind the player.
  void DayAlreadyGreeted() {
    UserManager::user->dailyRewardLastReceiveTime = BackendManager::DateTimeNow();
    engine::CheckedPrefs::SetInt("IsLocalAlarm", 1);
    engine::Prefs::SetString("DailyShowSpecial1", BackendManager::DateTimeNow().ToString("yyyyMMdd"));
  }
  // Into the house; true once the curtain has faded away.
  bool Enter() {
    if (!game_.LoadScene(3)) return false;
    game_.Step();
    lobby_ = MainUIManager::Instance();
    return lobby_ && game_.RunUntil([this] { return !lobby_->Btn_TitleBlock->gameObject()->activeSelf(); }, 2);
  }
  static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

  test::GameHarness game_;
  MainUIManager* lobby_ = nullptr;
};
