#pragma once
// A fresh engine with English texts, the network on and a new player loaded; the profile is dropped
// after each test.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/CheckedPrefs.h"
#include "engine/Prefs.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "tests/support/GameHarness.h"

class HouseFixture : public ::testing::Test {
 protected:
  HouseFixture() : game_(test::GameHarness::Options{false, 12345}) {
    engine::Prefs::SetInt("Language", 1);
    engine::CheckedPrefs::ReloadSettings();
    PetManager::Pets.clear();
    UserManager::Load();
  }
  ~HouseFixture() override { UserManager::user.reset(); }

  User& user() { return *UserManager::user; }
  // The player has played stages 0 .. index.
  void StageIndex(int index) {
    user().PlayedStageInfo.clear();
    for (int i = 0; i <= index; ++i) user().PlayedStageInfo.emplace_back(i, 1);
  }
  static void Online(bool online) {
    engine::Application::internetReachability =
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork : engine::NetworkReachability::NotReachable;
  }

  test::GameHarness game_;
};
