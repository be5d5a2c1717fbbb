/*
 * Runs three on-screen pieces against the harness's clock: the reward slot, the blackout and the
 * round gauge. A test builds its object, feeds it through Initialize or SetValue, lets time pass
 * with RunFor or calls a method directly, then reads back positions, alphas, animator state or
 * recorded sounds. The slot's last flight and the blackout both end by removing the object, which
 * is followed through an engine::Ref because a raw pointer would not show that its target is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserCV.h"
#include "shell/CircleProgressBar.h"
#include "shell/EffectListObject.h"
#include "shell/Effect_Blackout.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MotionReaders.h"

namespace {

class EffectListObjectTest : public ::testing::Test {
 protected:
  // Hangs the built slot under row_, so the local positions set by the tests are relative to the
  // row. The slot has no amount yet: the tests call Initialize before they check anything.
  EffectListObject* MakeSlot(RewardType type, bool bonus = true) {
    auto* slot = EffectListObject::Build(type, bonus)->GetComponent<EffectListObject>();
    slot->transform()->SetParent(row_->transform(), false);
    return slot;
  }
  test::GameHarness game_;
  // Declared after game_, because members are constructed in declaration order and the harness has
  // to be up when Create runs.
  engine::GameObject* row_ = engine::GameObject::Create("Row");
};

TEST_F(EffectListObjectTest, CountIsHiddenForNothingAndForTheBuff) {
  struct Case {
    RewardType type;
    int amount;
    bool infinity;
    bool shown;
  };
  // Both 0 and -3 hide the count, so it takes an amount above zero to show it. The buff hides it
  // even at 3600.
  const Case cases[] = {{RewardType::Currency_Cash, 0, false, false},
                        {RewardType::Currency_Cash, -3, false, false},
                        {RewardType::Buff_InfinityGamePlayCurrency, 3600, true, false},
                        {RewardType::Item_AddTime, 3, false, true}};
  for (const Case& c : cases) {
    EffectListObject* slot = MakeSlot(c.type);
    slot->Initialize(c.type, c.amount, c.infinity, 125);
    EXPECT_EQ(slot->Text_Count->gameObject()->activeSelf(), c.shown);
    EXPECT_EQ(slot->EndXPos, 125);
  }
}

TEST_F(EffectListObjectTest, BonusSitsRightOfTheCountAndOpensLater) {
  EffectListObject* slot = MakeSlot(RewardType::Currency_Upgrade);
  slot->Initialize(RewardType::Currency_Upgrade, 250, false, 0);
  EXPECT_EQ(slot->Text_Count->text(), "250");
  EXPECT_EQ(slot->Text_BonusCount->text(), "+250");
  EXPECT_FALSE(slot->Text_BonusCount->gameObject()->activeSelf());
  const engine::Vec3 count = slot->Text_Count->transform()->localPosition();
  const engine::Vec3 bonus = slot->Text_BonusCount->transform()->localPosition();
  // Half of each width plus 5 leaves a gap of 5 between the two texts: with widths of 40 and 60
  // the bonus sits 20 + 30 + 5 = 55 to the right.
  EXPECT_FLOAT_EQ(bonus.x, count.x + slot->Text_Count->preferredWidth() / 2 +
                               slot->Text_BonusCount->preferredWidth() / 2 + 5);
  EXPECT_EQ(bonus.y, count.y);
  EXPECT_EQ(bonus.z, count.z - 5);
  slot->OpenBonusCount();
  EXPECT_TRUE(slot->Text_BonusCount->gameObject()->activeSelf());

  // Built without a bonus, the slot has a null Text_BonusCount, and OpenBonusCount must cope with
  // that.
  EffectListObject* plain = MakeSlot(RewardType::Currency_Upgrade, false);
  plain->Initialize(RewardType::Currency_Upgrade, 5, false, 0);
  plain->OpenBonusCount();  // nothing to open
  EXPECT_EQ(plain->Text_BonusCount, nullptr);
}

TEST_F(EffectListObjectTest, SlidesOrSnapsToItsPlace) {
  EffectListObject* slot = MakeSlot(RewardType::Currency_Cash);
  // With y and z away from zero, the check after the slide shows that only x moves: 600 becomes
  // -250 while 10 and -2 stay.
  slot->transform()->SetLocalPosition({600, 10, -2});
  slot->Initialize(RewardType::Currency_Cash, 10, false, -250);
  slot->Move();
  EXPECT_TRUE(slot->IsAnimation);
  game_.RunFor(0.3);
  EXPECT_FALSE(slot->IsAnimation);
  EXPECT_EQ(slot->transform()->localPosition(), engine::Vec3(-250, 10, -2));

  EffectListObject* cut = MakeSlot(RewardType::Currency_Upgrade);
  cut->transform()->SetLocalPosition({600, 10, -2});
  cut->Initialize(RewardType::Currency_Upgrade, 10, false, 250);
  cut->Move();
  // Stops partway through the slide, so that Cancel has a move to cut short. The slot must then be
  // at its end place at once, with no further frame.
  game_.RunFor(0.1);
  cut->Cancel();
  EXPECT_EQ(cut->transform()->localPosition(), engine::Vec3(250, 10, -2));
  EXPECT_EQ(test::SkeletonAnimationName(cut->gameObject()), "idle");
  EXPECT_TRUE(cut->IsAnimation);  // left as it was: the slide's completion never comes
  game_.RunFor(0.3);
  EXPECT_TRUE(cut->IsAnimation);
}

TEST_F(EffectListObjectTest, LastFlightLeavesTheRowAndRemovesItself) {
  // The row's offset makes local and world positions differ: 100 + 250 = 350 in x. A slot that
  // kept its local place on leaving the row would be at 250 instead.
  row_->transform()->SetPosition({100, 50, -20});
  EffectListObject* slot = MakeSlot(RewardType::Currency_Cash);
  slot->transform()->SetLocalPosition({250, 0, 0});
  slot->Initialize(RewardType::Currency_Cash, 10, false, 250);
  engine::Ref<EffectListObject> ref(slot);
  slot->LastFlying(true);
  EXPECT_EQ(slot->transform()->parent(), nullptr);
  EXPECT_EQ(slot->transform()->position(), engine::Vec3(350, 50, -20));
  EXPECT_EQ(slot->Tf_End->position().x, UserCV::RewardEffectTargetPosition(RewardType::Currency_Cash).x);
  EXPECT_EQ(test::SkeletonAnimationName(slot->gameObject()), "move");
  EXPECT_EQ(engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, "Sounds/ui_in"), 1u);
  // Places the removal between 0.5 and 0.7 after the launch. Past that point slot dangles and only
  // ref may be read.
  game_.RunFor(0.5);
  EXPECT_TRUE(ref);
  game_.RunFor(0.2);
  EXPECT_FALSE(ref);
}

TEST(Effect_BlackoutTest, Timeline) {
  test::GameHarness game;
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  cameraObject->transform()->SetPosition({5, 6, -1000});
  cameraObject->AddComponent<engine::Camera>();
  auto* blackout = engine::Resources::Instantiate<Effect_Blackout>(Effect_Blackout::TemplatePath);
  ASSERT_NE(blackout, nullptr);
  engine::Ref<Effect_Blackout> ref(blackout);
  // These pointers last only as long as the blackout, so their final read is at 3.75, before it
  // removes itself at about 4.
  engine::ui::PackedSprite* back = blackout->Ps_Back;
  engine::TextMesh* msg = blackout->Text_Msg;
  int callbacks = 0;
  blackout->Initialize(1, "Night falls", [&] { ++callbacks; });
  EXPECT_EQ(blackout->transform()->position(), engine::Vec3(5, 6, -998));
  EXPECT_EQ(msg->text(), "Night falls");
  struct Point {
    double at;
    float back, msg;
  };
  // 0.5 s per fade, 2 s hold: 4 s in all.
  const Point points[] = {{0.25, 0.5f, 0}, {0.75, 1, 0.5f}, {2.0, 1, 1}, {3.25, 1, 0.5f}, {3.75, 0.5f, 0}};
  double now = 0;
  for (const Point& p : points) {
    // RunFor takes a duration, not a point in time, so the steps are 0.25, 0.5, 1.25, 1.25 and
    // 0.5.
    game.RunFor(p.at - now);
    now = p.at;
    SCOPED_TRACE(p.at);
    // A fade takes 0.5 s, so a tolerance of 0.05 in alpha allows for a timing error of 0.025 s.
    EXPECT_NEAR(back->alpha(), p.back, 0.05f);
    EXPECT_NEAR(msg->alpha(), p.msg, 0.05f);
    EXPECT_EQ(back->GetColor().r, 0);
    EXPECT_EQ(msg->GetColor().r, 1);
  }
  EXPECT_EQ(callbacks, 0);
  // 3.75 + 0.35 = 4.1, just past the end of the timeline.
  game.RunFor(0.35);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(ref);
}

class CircleProgressBarTest : public ::testing::Test {
 protected:
  // Both fields are set before the first step, so the gauge's first frame already sees them.
  CircleProgressBar* MakeGauge(bool showEndEffect) {
    auto* object = engine::GameObject::Create("Gauge");
    object->AddComponent<engine::Animator>()->Initialize("CircleProgressBar");
    auto* gauge = object->AddComponent<CircleProgressBar>();
    gauge->progress = object->AddComponent<engine::ui::CanvasImage>();
    gauge->IsShowEndEffect = showEndEffect;
    game_.Step();
    return gauge;
  }
  test::GameHarness game_;
};

TEST_F(CircleProgressBarTest, WarningAtOrBelowTheEndShare) {
  CircleProgressBar* gauge = MakeGauge(true);
  gauge->SetValue(0.5f);
  EXPECT_FALSE(test::AnimatorBool(gauge->gameObject(), "on"));
  // 0.2 itself warns and 0.21 below does not, so the limit is inclusive.
  gauge->SetValue(0.2f);
  EXPECT_TRUE(test::AnimatorBool(gauge->gameObject(), "on"));
  EXPECT_FLOAT_EQ(gauge->Value(), 0.2f);
  game_.RunFor(0.2);
  // No time passes between this read and the next, so a clip that kept running has exactly the
  // same time, while a restarted one would be back at its beginning.
  const float warned = gauge->MyAnimator->clipTime();
  gauge->SetValue(0.2f);  // the same value again does not restart the warning
  EXPECT_EQ(gauge->MyAnimator->clipTime(), warned);
  EXPECT_EQ(test::AnimatorClip(gauge->gameObject()), "warn");
  gauge->SetValue(0.21f);
  EXPECT_FALSE(test::AnimatorBool(gauge->gameObject(), "on"));
  // Turns the warning on again, so that deactivating the gauge has something to clear.
  gauge->SetValue(0.1f);
  gauge->gameObject()->SetActive(false);
  EXPECT_FALSE(test::AnimatorBool(gauge->gameObject(), "on"));
}

TEST_F(CircleProgressBarTest, WithoutTheWarningTheAnimatorIsLeftAlone) {
  CircleProgressBar* gauge = MakeGauge(false);
  gauge->SetValue(0.05f);
  EXPECT_FALSE(test::AnimatorBool(gauge->gameObject(), "on"));
  EXPECT_EQ(test::AnimatorClip(gauge->gameObject()), "off");
  EXPECT_FLOAT_EQ(gauge->Value(), 0.05f);
}

}  // namespace
