// The house after the start-up road, headless: the bar's lobby set, the camera over the house, a pet
// tap into care mode, and an overlay placed by the main camera's depth over the lobby.
#include <gtest/gtest.h>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetAI.h"
#include "pets/PetUIManager.h"
#include "profile/RewardType.h"
#include "platform/ExternalCV.h"
#include "profile/UserManager.h"
#include "shell/Effect_Blackout.h"
#include "shell/TextCounter.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"

namespace {

using C = CurrencyType;

class HouseSceneTest : public ::testing::Test {
 protected:
  HouseSceneTest() {
    test::BeginStartUpRoad();
    test::ReturningPlayerSettings();
    engine::Prefs::SetInt("firstAppOpen", 1);
    game_.LoadScene(0);
    EXPECT_TRUE(game_.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 30));
    // A player past the first quest and two stages, with the thanks reward and today's login
    // recommendation behind them: the title's touch leads straight into the lobby.
    UserManager::user->ClearedQuestList = {0};
    UserManager::user->PlayedStageInfo = {StageInfo(0, 3), StageInfo(1, 3)};
    UserManager::user->ReceivedPreOrderProduct = true;
    ExternalCV::SetRecommandFacebookLogin();
    EXPECT_TRUE(game_.RunUntil([] { return !MainUIManager::Instance()->MainTitleSceneBlock; }, 3));
    game_.Touch(640, 360);
    game_.RunFor(1.5);
    camera_ = CameraManager::Instance();
  }
  ~HouseSceneTest() override { test::EndStartUpRoad(); }

  engine::Vec2 ScreenOf(engine::Vec3 world) const { return camera_->MainCamera->WorldToScreenPoint(world).xy(); }
  engine::Vec3 CameraPosition() const { return camera_->MainCamera->transform()->position(); }

  test::GameHarness game_;
  CameraManager* camera_ = nullptr;
};

TEST_F(HouseSceneTest, TheLobbyBarCountsGoldUpAfterAReward) {
  TopInfoBar* bar = TopInfoBar::Instance();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->ShownTypes(), (std::vector<C>{C::GamePlay, C::Upgrade, C::Cash, C::Story}));
  EXPECT_FLOAT_EQ(bar->GetLayer(), QuillbitGameManager::LobbyBarLayer);
  EXPECT_EQ(bar->AnalyticsSceneName(), "screenview_lobby");
  const int before = UserManager::user->upgradeCurrency;
  bar->UpdateInformationImmediatly();
  UserManager::AddItemForRewardType(RewardType::Currency_Upgrade, 1500, "test", "test", false, true);
  game_.RunFor(0.2);
  const std::string midway = bar->Text_UpgradeCurrency->GetText();
  game_.RunFor(0.5);
  const std::string after = bar->Text_UpgradeCurrency->GetText();
  EXPECT_NE(midway, after);
  EXPECT_EQ(bar->PastUpgradeCurrency, before + 1500);
}

TEST_F(HouseSceneTest, DragPansWheelZoomsAndAPetTapOpensCareMode) {
  const engine::Vec3 start = CameraPosition();
  const engine::Vec2 centre{640, 360};
  engine::Input::InjectMouseButton(0, true, centre);
  game_.Step();
  for (int i = 1; i <= 8; ++i) {
    engine::Input::InjectMouseMove(centre + engine::Vec2{-25.0f * static_cast<float>(i), 10.0f * static_cast<float>(i)});
    game_.Step();
  }
  engine::Input::InjectMouseButton(0, false, centre + engine::Vec2{-200, 80});
  game_.Step();
  EXPECT_NE(CameraPosition(), start);
  for (int i = 0; i < 20; ++i) {
    engine::Input::InjectWheel(-1);
    game_.Step();
  }
  EXPECT_GT(camera_->MainCamera->orthographicSize(), 9.5f);
  game_.RunFor(6);
  EXPECT_NEAR(camera_->MainCamera->orthographicSize(), 9, 0.02f);

  // A pet on the floor; its tap opens care mode and the camera follows it.
  UserManager::ClearTutorial(46);
  auto* root = engine::GameObject::Create("Pet");
  root->transform()->SetPosition(camera_->CenterGroundPoint() + engine::Vec3{2, 0, 1});
  auto* touch = engine::GameObject::Create("Touch", root->transform());
  touch->SetLayer(engine::Layers::PetUI);
  touch->transform()->SetLocalPosition({0, 0.5f, 0});
  touch->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1, 0.8f});
  PetAI* pet = root->AddComponent<PetAI>();
  const engine::Vec2 at = ScreenOf(root->transform()->position());
  game_.Touch(at.x, at.y);
  EXPECT_TRUE(PetUIManager::Instance()->IsConnectPet);
  EXPECT_EQ(PetUIManager::Instance()->currentPetAI.get(), pet);
  EXPECT_EQ(TopInfoBar::Instance()->AnalyticsSceneName(), "screenview_petactivity");
  game_.RunFor(2);
  const engine::Vec3 looked = camera_->CenterGroundPoint();
  EXPECT_NEAR(looked.x, root->transform()->position().x + 1, 0.1f);
  EXPECT_NEAR(looked.z, root->transform()->position().z + 1, 0.1f);
  EXPECT_NEAR(camera_->MainCamera->orthographicSize(), 2, 0.1f);
}

TEST_F(HouseSceneTest, TheTiltedViewShowsTheGroundAndOverlaysLandInFrontOfTheLobby) {
  // The furniture and the locked areas' covers stand on the ground; this looks at the ground alone.
  ASSERT_NE(engine::GameObject::Find("House"), nullptr);
  engine::GameObject::Find("House")->SetActive(false);
  const engine::Texture2D view = engine::Renderer::Capture(*engine::Camera::main(), 320, 180);
  // Clear of the ground's name written at its centre.
  const engine::Color ground = view.GetPixel(40, 140);
  EXPECT_NEAR(ground.r, 0.80f, 0.01f);
  EXPECT_NEAR(ground.g, 0.68f, 0.01f);
  EXPECT_NEAR(ground.b, 0.50f, 0.01f);

  // The curtain stands 2 in front of the main camera: in front of the lobby's -200, and drawn over
  // the house by the UI camera.
  auto* blackout = engine::Resources::Instantiate<Effect_Blackout>(Effect_Blackout::TemplatePath);
  ASSERT_NE(blackout, nullptr);
  blackout->Initialize(1, "", nullptr);
  game_.RunFor(1.2);
  const float z = blackout->transform()->position().z;
  EXPECT_LT(z, -200);
  const engine::Camera* ui = engine::Camera::ui();
  ASSERT_NE(ui, nullptr);
  const float depth = z - ui->transform()->position().z;
  EXPECT_GT(depth, ui->nearClipPlane());
  EXPECT_LT(depth, ui->farClipPlane());
  EXPECT_TRUE(ui->Sees(blackout->gameObject()->layer()));
  engine::Texture2D screen(320, 180, engine::TextureFormat::RGBA32);
  engine::Renderer::RenderScreen(screen);
  const engine::Color covered = screen.GetPixel(160, 90);
  EXPECT_LT(covered.r, 0.1f);
  EXPECT_LT(covered.g, 0.1f);
}

}  // namespace
