/*
 * Opens the pet reveal once over the bare house and once with a popup counted as open, and checks
 * whether closing it releases the camera's input block.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "house/CameraManager.h"
#include "pets/Effect_CreatePet.h"
#include "shell/PopupAdministrator.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(Effect_CreatePetTest, HoldsTheCameraOverTheBareHouseOnly) {
  test::GameHarness game;
  auto* camera = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  struct Case {
    int openPopups;
    bool blocks;
  };
  for (const Case c : {Case{0, true}, Case{1, false}}) {
    PopupAdministrator::PopupOpenCount = c.openPopups;
    camera->IsBlockInput = c.openPopups > 0;  // an open popup holds the camera itself
    auto* reveal = engine::Resources::Instantiate<Effect_CreatePet>(Effect_CreatePet::TemplatePath);
    int closes = 0;
    reveal->Initialize(true, 3, [&] { ++closes; });
    EXPECT_TRUE(camera->IsBlockInput);
    EXPECT_TRUE(engine::CallHandler(reveal, "Close"));
    EXPECT_EQ(closes, 1);
    // With no popup the reveal lifts its own block, so the flag is false; with one popup the block
    // belongs to the popup and must stay true.
    EXPECT_EQ(camera->IsBlockInput, !c.blocks);
    game.Step();
  }
  PopupAdministrator::PopupOpenCount = 0;
}

}  // namespace
