/*
 * Runs mission banners for set times and checks their position, their end and how often the
 * callback fires. Two tests create a banner directly and hand it a counting callback. The last
 * goes through the queue in UserManager, which plays one banner at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/text/TextMesh.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/Screen.h"
#include "story/MissionBanner.h"
#include "tests/support/GameHarness.h"

namespace {

class MissionBannerTest : public ::testing::Test {
 protected:
  // The member game_ is built before this body runs, so the harness already exists when the
  // preference and the camera are set up.
  MissionBannerTest() {
    engine::Prefs::SetInt("Language", 1);
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({0, 0, -1000});
    cameraObject->AddComponent<engine::Camera>();
  }
  test::GameHarness game_;
};

TEST_F(MissionBannerTest, SlidesInHoldsAndSlidesOutThenCallsBack) {
  auto* banner = engine::Resources::Instantiate<MissionBanner>(MissionBanner::TemplatePath);
  ASSERT_NE(banner, nullptr);
  // The banner is gone by the end of the test; the Ref then tests false, where the raw pointer
  // would dangle.
  engine::Ref<MissionBanner> ref(banner);
  int callbacks = 0;
  banner->Initialize({MissionType::Daily, 2}, [&] { ++callbacks; });
  EXPECT_EQ(banner->title, UserCV::GetMissionName(MissionType::Daily, 2));
  EXPECT_EQ(banner->Text_MissionName->text(), banner->title);
  const float bottom = -0.5f * static_cast<float>(Screen::height);
  const float startY = -0.55f * static_cast<float>(Screen::height) - banner->myLength;
  EXPECT_EQ(banner->Tf_BannerParent->position(), engine::Vec3(0, startY, -998));
  game_.RunFor(0.25);
  const float midway = banner->Tf_BannerParent->position().y;
  EXPECT_GT(midway, startY);
  EXPECT_EQ(midway, std::round(midway));  // snapped to whole units
  game_.RunFor(0.5);
  EXPECT_EQ(banner->Tf_BannerParent->position().y, bottom);
  // Brings the time to 0.25 + 0.5 + 1.2 = 1.95 s, still within the hold; the last 0.7 s reach 2.65
  // s, past the slide out.
  game_.RunFor(1.2);
  EXPECT_EQ(banner->Tf_BannerParent->position().y, bottom);
  EXPECT_EQ(callbacks, 0);
  game_.RunFor(0.7);
  EXPECT_FALSE(ref);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(MissionBannerTest, CallsBackWhenDestroyedEarly) {
  auto* banner = engine::Resources::Instantiate<MissionBanner>(MissionBanner::TemplatePath);
  int callbacks = 0;
  banner->Initialize({MissionType::Weekly, 0}, [&] { ++callbacks; });
  game_.RunFor(0.3);
  // At 0.3 s the banner is far from its normal end, so the callback must come from the
  // destruction. The 3 s afterwards outlast a whole showing and would reveal a second call.
  engine::Destroy(banner->gameObject());
  game_.Step();
  EXPECT_EQ(callbacks, 1);
  game_.RunFor(3);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(MissionBannerTest, TwoBannersInARowPlayOneAfterTheOther) {
  UserManager::bannerQueue.clear();
  UserManager::AddMissionBannerQueue(MissionType::Daily, 0);
  game_.RunFor(1.0);
  UserManager::AddMissionBannerQueue(MissionType::Daily, 4);  // waits for the first
  EXPECT_EQ(engine::FindObjectsOfType<MissionBanner>().size(), 1u);
  EXPECT_EQ(engine::FindObjectOfType<MissionBanner>()->data.index, 0);
  // One second is already spent, so this stops 0.1 s after the first banner's ShowSeconds.
  game_.RunFor(MissionBanner::ShowSeconds - 1.0 + 0.1);
  auto* second = engine::FindObjectOfType<MissionBanner>();
  ASSERT_NE(second, nullptr) << "the second comes right after the first leaves";
  EXPECT_EQ(second->data.index, 4);
  // The entry of the banner on screen stays in the queue until that banner ends.
  EXPECT_EQ(UserManager::bannerQueue.size(), 1u);
  game_.RunFor(MissionBanner::ShowSeconds);
  EXPECT_EQ(engine::FindObjectOfType<MissionBanner>(), nullptr);
  EXPECT_TRUE(UserManager::bannerQueue.empty());
}

}  // namespace
