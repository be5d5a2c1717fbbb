#pragma once
// The house scene (build index 3) loaded on its own, with a new player who has cleared the pet-tap
// tutorial, and helpers that aim at ground points through the house camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/CheckedPrefs.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "tests/support/GameHarness.h"

class HouseSceneFixture : public ::testing::Test {
 protected:
  HouseSceneFixture() {
    engine::Prefs::SetInt("Language", 1);
    engine::CheckedPrefs::ReloadSettings();
    PetManager::Pets.clear();
    UserManager::Load();
    UserManager::ClearTutorial(46);
    // No first quest to take the new player's house over: the house as the player waits in it.
    engine::Resources::HideText("TextAssets/QuestData/1");
    EXPECT_TRUE(game_.LoadScene(3));
    camera_ = CameraManager::Instance();
    main_ = camera_->MainCamera;
    game_.Step();
    // The lobby's curtain swallows touches until it has faded away.
    game_.RunUntil([] {
      const MainUIManager* lobby = MainUIManager::Instance();
      return !lobby || !lobby->Btn_TitleBlock->gameObject()->activeSelf();
    }, 2);
  }
  ~HouseSceneFixture() override { UserManager::user.reset(); }

  engine::Vec3 CameraPosition() const { return main_->transform()->position(); }
  float Size() const { return main_->orthographicSize(); }
  engine::Vec2 ScreenOf(engine::Vec3 world) const { return main_->WorldToScreenPoint(world).xy(); }
  engine::Vec2 Centre() const {
    return {static_cast<float>(main_->pixelWidth()) / 2, static_cast<float>(main_->pixelHeight()) / 2};
  }

  // The mouse held at `from`, moved to `to` over `frames` frames and released there.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames, bool release = true) {
    engine::Input::InjectMouseButton(0, true, from);
    game_.Step();
    for (int i = 1; i <= frames; ++i) {
      engine::Input::InjectMouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      game_.Step();
    }
    if (release) {
      engine::Input::InjectMouseButton(0, false, to);
      game_.Step();
    }
  }

  test::GameHarness game_;
  CameraManager* camera_ = nullptr;
  engine::Camera* main_ = nullptr;
};
