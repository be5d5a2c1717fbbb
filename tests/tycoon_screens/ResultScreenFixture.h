#pragma once
// The result screen over a chapter scene: the tycoon kit's session of a fixture stage (cooking
// chapter), a player whose current stage it is, English texts, and the result opened with the ten
// values a stage ends with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/PopupAdministrator.h"
#include "shell/TextCounter.h"
#include "shell/StaticSetting.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon_screens/TycoonGameResult.h"

class ResultScreenFixture : public ::testing::Test {
 protected:
  using Kit = test::TycoonSessionKit;
  using Stage = Kit::Stage;

  ResultScreenFixture() { Fresh(); }

  // A new kit (a new engine and empty settings) for the next case of a table.
  void Fresh() {
    kit_.reset();
    kit_ = std::make_unique<Kit>();
    engine::Prefs::SetInt("Language", 1);
  }
  Kit& kit() { return *kit_; }
  test::GameHarness& game() { return kit_->harness(); }
  // The session of stage (stage + 1)-(sub + 1) for a player at that stage with energy; the key
  // tutorial is behind the player unless asked.
  User& Enter(int stage, int sub, const Stage& record = Stage(), bool bonus = false, bool keyTutorialCleared = true) {
    kit().StageFile(stage, sub, record);
    User& user = kit().Player(stage);
    user.gamePlayCurrency = 5;
    if (keyTutorialCleared) user.ClearedTutorialList.push_back(50);
    EXPECT_TRUE(kit().Enter(stage, sub, Kit::EnterOptions().Bonus(bonus)));
    return user;
  }
  // The result as the session's game end opens it.
  TycoonGameResult* Open(bool success, int base, int combo, int score = 0, bool penalty = false) {
    const TycoonGameManager* session = kit().session();
    if (!session) return nullptr;
    PopupAdministrator::CreateTycoonGameResult(session->HardLevel(), session->RewardIndex(),
                                               StaticSetting::IsEnterBonusMode, success, session->GoalType(), penalty,
                                               score, base, combo, 40);
    return kit().Result();
  }
  static int Scene() { return engine::SceneManager::GetActiveSceneBuildIndex(); }
  // Through the screen's buttons, then the frames until the house has loaded.
  bool Leave(double limitSeconds = 10) {
    return kit().LeaveResultByButton(limitSeconds) && game().RunUntil([] { return Scene() == 3; }, 1);
  }
  static std::string Text(const engine::TextMesh* text) { return text ? text->text() : "<none>"; }
  static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
  static float LocalX(const engine::GameObject* object) {
    return object ? object->transform()->localPosition().x : -9999.0f;
  }

  std::unique_ptr<Kit> kit_;
};
