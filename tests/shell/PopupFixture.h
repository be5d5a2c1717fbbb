#pragma once
// A house-like scene for popup tests: the house camera's manager, the back-key manager and the
// currency bar, English texts; the profile and login flag are dropped after each test.
#include <gtest/gtest.h>

#include "backend/BackendManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "house/CameraManager.h"
#include "house/TopInfoBar.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/PopupAdministrator.h"
#include "tests/support/GameHarness.h"

class PopupFixture : public ::testing::Test {
 protected:
  PopupFixture() {
    engine::Prefs::SetInt("Language", 1);
    camera_ = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    back_ = engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
    bar_ = engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
    game_.Step();
  }
  ~PopupFixture() override {
    UserManager::user.reset();
    UserManager::sectionInformations.clear();
    BackendManager::IsLoggedIn = false;
  }
  bool CameraBlocked() const { return camera_->IsBlockInput; }
  int Count() const { return PopupAdministrator::PopupOpenCount; }
  // Lets pending destroys happen.
  void Settle() { game_.Step(); }
  void Offline() { engine::Application::internetReachability = engine::NetworkReachability::NotReachable; }

  test::GameHarness game_;
  CameraManager* camera_ = nullptr;
  BackButtonManager* back_ = nullptr;
  TopInfoBar* bar_ = nullptr;
};
