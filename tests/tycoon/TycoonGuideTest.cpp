// The station guide: the stages it helps in, the spot it picks, and the hand staying put.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "shell/Screen.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonGameGuideManager.h"
#include "tycoon/TycoonGameManager.h"

namespace {

using Kit = test::TycoonSessionKit;

// Enters fixture stages and asks the session for the guide hand by station type and index, then
// checks whether the hand is on, where it stands and how large it is. The stage's progress or a
// live-ops entry decides whether it may show, and the scene description supplies its spots. Once
// on, the hand ignores further requests until it is turned off.
TEST(TycoonGuide, TheHandHelpsInTheFirstStagesAndAgainFrom35To40) {
  struct Case {
    int progress;
    bool liveOps;
    bool shows;
  };
  // The values sit on both sides of each limit: 8 and 9, 34 and 35, 40 and 41. Progress 20 lies in
  // the gap where the hand stays off, so its last case shows that live-ops overrides the range.
  const Case cases[] = {{0, false, true},   {8, false, true},   {9, false, false}, {34, false, false},
                        {35, false, true},  {40, false, true},  {41, false, false}, {20, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.progress) + (c.liveOps ? " live-ops" : ""));
    Kit kit;
    kit.StageFile(c.progress, 0, Kit::Stage().Chapter(1));
    kit.Player(c.progress);
    ASSERT_TRUE(kit.Enter(c.progress, 0, Kit::EnterOptions().LiveOps(c.liveOps)));
    kit.session()->GuideOn(TycoonObjectType::COOK_meat, 0);
    TycoonGameGuideManager& guide = *kit.session()->guideManager;
    EXPECT_EQ(guide.IsOn, c.shows);
    EXPECT_EQ(guide.guideObject->activeSelf(), c.shows);
  }
}

TEST(TycoonGuide, TheFirstMatchingSpotGetsTheHandWhichStaysUntilTurnedOff) {
  auto description = engine::json::ParseOrdered(*engine::Resources::LoadText("Scenes/Tycoon/CookGame"), "CookGame");
  ASSERT_TRUE(description);
  (*description)["guide"]["targets"] = engine::OrderedJson::parse(R"([
    {"type": "COOK_meat", "index": 1, "position": [30, 40, 0]},
    {"type": "COOK_meat", "index": 0, "position": [10, 20, 0]},
    {"type": "COOK_meat", "index": 0, "position": [50, 60, 0]},
    {"type": "COOK_potato_bowl", "index": 0, "position": [-70, -80, 0]},
    {"type": "NO_SUCH_STATION", "index": 0, "position": [0, 0, 0]}
  ])");
  Kit kit;
  kit.StageFile(0, 0, Kit::Stage().Chapter(1));
  kit.Player(0);
  ASSERT_TRUE(kit.Enter(0, 0, Kit::EnterOptions().Description(description->dump())));
  EXPECT_TRUE(kit.harness().Logged("NO_SUCH_STATION")) << "an unknown kind is named and skipped";
  TycoonGameGuideManager& guide = *kit.session()->guideManager;
  ASSERT_TRUE(guide.guideObject);
  EXPECT_FLOAT_EQ(guide.guideObject->transform()->localScale().x, 0.8f) << "a wide screen's hand";
  // Spots give their own z as 0, but the hand is placed 5 units from the camera's z, so the
  // expected positions take only x and y from the spot.
  const float z = engine::Camera::main()->transform()->position().z + 5;

  kit.session()->GuideOn(TycoonObjectType::COOK_meat_bowl, 0);
  EXPECT_FALSE(guide.IsOn) << "no spot for it";
  // Type and index must both match, so the entry with index 1 is passed over although it comes
  // first. Of the two with index 0, the earlier one at 10, 20 wins.
  kit.session()->GuideOn(TycoonObjectType::COOK_meat, 0);
  EXPECT_EQ(guide.guideObject->transform()->position(), (engine::Vec3{10, 20, z}));
  kit.session()->GuideOn(TycoonObjectType::COOK_potato_bowl, 0);
  EXPECT_EQ(guide.guideObject->transform()->position(), (engine::Vec3{10, 20, z})) << "kept until turned off";
  kit.session()->GuideOff();
  EXPECT_FALSE(guide.guideObject->activeSelf());
  kit.session()->GuideOn(TycoonObjectType::COOK_potato_bowl, 0);
  EXPECT_TRUE(guide.IsOn);
  EXPECT_EQ(guide.guideObject->transform()->position(), (engine::Vec3{-70, -80, z}));
}

TEST(TycoonGuide, OnA4By3ScreenTheHandKeepsTheWidthScaleOnly) {
  const int width = Screen::width, height = Screen::height;
  Kit kit;
  kit.StageFile(0, 0, Kit::Stage().Chapter(1));
  kit.Player(0);
  // The screen size must be in place before the stage is entered, as the hand's scale is read
  // right afterwards. 972 by 729 is exactly 4:3.
  Screen::width = 972;
  Screen::height = 729;
  ASSERT_TRUE(kit.Enter(0, 0));
  // Copies the scale out first, so the shared screen size can be restored before the check.
  const float scale = kit.session()->guideManager->guideObject->transform()->localScale().x;
  Screen::width = width;
  Screen::height = height;
  // 972 / 1280 is about 0.759, with no further 0.8 factor, which would give about 0.61.
  EXPECT_NEAR(scale, 972.0f / 1280.0f, 1e-5f);
}

}  // namespace
