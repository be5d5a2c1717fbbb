#pragma once
// The start screen over a house-like scene: the house camera's manager, the back-key manager and the
// currency bar on the tycoon kit's harness, English texts, fixture stage files and a player with
// energy and jewels.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/text/TextMesh.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon_screens/TycoonGameStart.h"

class StartScreenFixture : public ::testing::Test {
 protected:
  using Stage = test::TycoonSessionKit::Stage;

  StartScreenFixture() {
    engine::Prefs::SetInt("Language", 1);
    camera = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    back = engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
    bar = engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
    game().Step();
  }

  test::GameHarness& game() { return kit.harness(); }
  // A player at the stage with energy and jewels; stages before it are played without medals.
  User& Player(int currentStageIndex, int energy = 5, int cash = 300) {
    User& user = kit.Player(currentStageIndex);
    user.gamePlayCurrency = energy;
    user.cashCurrency = cash;
    return user;
  }
  // All three medal steps of a stage from one record.
  void StageFiles(int stageIndex, const Stage& stage) {
    for (int sub = 0; sub < 3; ++sub) kit.StageFile(stageIndex, sub, stage);
  }
  TycoonGameStart* Open(int stageIndex, bool resultMode = false) {
    PopupAdministrator::CreateTycoonGameStartPopup({0, 0, -1000}, stageIndex, resultMode);
    game().Step();
    return engine::FindObjectOfType<TycoonGameStart>();
  }
  static std::string Text(const engine::TextMesh* text) { return text ? text->text() : "<none>"; }
  static bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }

  test::TycoonSessionKit kit;
  CameraManager* camera = nullptr;
  BackButtonManager* back = nullptr;
  TopInfoBar* bar = nullptr;
};
