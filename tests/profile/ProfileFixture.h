#pragma once
// A fresh engine with empty in-memory settings, the fixed device clock (2026-03-02 09:00:00), the
// network on, app version 3.8.1, no profile loaded and no pets or dictionary entries.
#include <gtest/gtest.h>

#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/CheckedPrefs.h"
#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "pets/PetManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "story/DictionaryManager.h"
#include "tests/support/GameHarness.h"

namespace profile_test {

inline engine::DateTime Start() { return engine::DateTime(2026, 3, 2, 9, 0, 0); }

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() : harness_(test::GameHarness::Options{false, 12345}) {
    // The harness put settings, clock and application values in their test state.
    engine::CheckedPrefs::ReloadSettings();
    UserManager::user.reset();
    PetManager::Pets.clear();
    DictionaryManager::dictionaryList.clear();
    engine::Application::version = "3.8.1";
  }
  ~ProfileTest() override {
    UserManager::user.reset();
  }

  // Loads a new player (nothing stored).
  User& NewPlayer() {
    UserManager::Load();
    return *UserManager::user;
  }
  static void Advance(double seconds) { engine::DeviceClock::Advance(seconds); }

  test::GameHarness harness_;
};

}  // namespace profile_test
