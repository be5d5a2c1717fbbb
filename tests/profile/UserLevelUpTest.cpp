/*
 * Runs the level-up overlay through opening and closing against simulated time, and checks that a
 * counter component writes a constant into its text. The overlay blocks the camera's input from
 * Initialize until it is destroyed, while its own block ends with the opening animation. End has
 * an effect only after that.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "house/CameraManager.h"
#include "profile/CVValueCounter.h"
#include "profile/UserLevelUp.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MotionReaders.h"

namespace {

// The overlay's model: "ui_levelup" 1.0 s with "start" at 0.3 s; "end" 0.6 s.
class UserLevelUpTest : public ::testing::Test {
 protected:
  UserLevelUpTest() {
    // The language is set before the overlay is built, because the expected texts are in this
    // language.
    engine::Prefs::SetInt("Language", 1);
    camera_ = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
    auto* object = engine::Resources::Build(UserLevelUp::Build);
    overlay_ = object->GetComponent<UserLevelUp>();
  }
  test::GameHarness game_;
  CameraManager* camera_ = nullptr;
  UserLevelUp* overlay_ = nullptr;
};

TEST_F(UserLevelUpTest, OpensBlockedThenClosesAfterHalfTheEnd) {
  // The raw pointer would dangle once the overlay destroys itself; the Ref can still be asked
  // whether it exists.
  engine::Ref<UserLevelUp> ref(overlay_);
  overlay_->Initialize(4);
  EXPECT_TRUE(camera_->IsBlockInput);
  EXPECT_TRUE(overlay_->IsBlock);
  EXPECT_EQ(overlay_->Text_Level->text(), "4");
  EXPECT_EQ(overlay_->Text_PastValidPetCount->text(), "Up to 3 pets");
  EXPECT_EQ(overlay_->Text_NextValidPetCount->text(), "Up to 4 pets");
  EXPECT_EQ(overlay_->Text_NextValidPetCount->alpha(), 0);
  EXPECT_EQ(engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, "Sounds/user_levelup_test"), 1u);
  // 0.55 s is 0.25 s past "start", enough for the light to reach full size while the next pet
  // count has barely begun to fade in.
  game_.RunFor(0.55);  // past "start": the back light grows
  EXPECT_EQ(overlay_->Tf_BackLight->localScale(), engine::Vec3(3, 3, 1));
  overlay_->End();  // still opening
  EXPECT_EQ(test::SkeletonAnimationName(overlay_->Sk_LevelUp->gameObject()), "ui_levelup");
  EXPECT_NEAR(overlay_->Text_NextValidPetCount->alpha(), 0.1f, 0.1f);
  game_.RunFor(0.5);
  EXPECT_FALSE(overlay_->IsBlock);
  EXPECT_EQ(overlay_->Text_NextValidPetCount->alpha(), 1);

  overlay_->End();
  EXPECT_EQ(test::SkeletonAnimationName(overlay_->Sk_LevelUp->gameObject()), "end");
  // The overlay must survive 0.35 s and be gone at 0.45 s, well before the 0.6 s "end" animation
  // has finished.
  game_.RunFor(0.35);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(camera_->IsBlockInput);
  game_.RunFor(0.1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(camera_->IsBlockInput);
}

TEST(CVValueCounterTest, ShowsTheConstant) {
  test::GameHarness game;
  auto* object = engine::GameObject::Create("Jewels");
  auto* text = object->AddComponent<engine::TextMesh>("?");
  auto* counter = object->AddComponent<CVValueCounter>();
  // Type and mark are set before the first step, which replaces the placeholder text. The mark
  // adds the "x" in front of the value.
  counter->type = CVValueCounter::ValueType::USERCV_GetDoingJewelCount;
  counter->ShowMultipleMark = true;
  game.Step();
  EXPECT_EQ(text->text(), "x10");
  counter->ShowMultipleMark = false;
  EXPECT_EQ(counter->GetTypeOfValue(CVValueCounter::ValueType::NONE), "");
  EXPECT_EQ(counter->GetTypeOfValue(CVValueCounter::ValueType::USERCV_GetDoingJewelCount), "10");
}

}  // namespace
