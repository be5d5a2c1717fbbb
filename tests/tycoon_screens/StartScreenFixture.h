#pragma once
// The start screen over a house-like scene: the house camera's manager, the back-key manager and the
// currency bar on the tycoon kit's harness, English texts, fixture stage files and a player with
// energy and jewels.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "shell/Popup_Message.h"
#include "tests/support/AnalyticsLines.h"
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
  // Answers the open yes/no confirmation; false when none is open.
  bool Confirm(bool yes) {
    auto* message = engine::FindObjectOfType<Popup_Message>();
    if (!message) return false;
    yes ? message->Yes() : message->No();
    game().Step();
    return true;
  }
  // Whether an analytics line holding `part` was recorded.
  static bool HasLine(const std::string& part) {
    const auto lines = test::AnalyticsLines();
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }
  static bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }

  test::TycoonSessionKit kit;
  CameraManager* camera = nullptr;
  BackButtonManager* back = nullptr;
  TopInfoBar* bar = nullptr;
};
