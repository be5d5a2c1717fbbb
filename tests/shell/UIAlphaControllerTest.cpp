/*
 * Checks the components that fade, time and punch game objects. Most tests start an effect, run
 * the harness to moments between the expected changes and read alpha, scale or active state there.
 * A recurring rule is what a second call does to a running effect: a new fade or a new timer
 * replaces the old one, while a punch in progress ignores another play. Effects must also leave
 * things tidy, with exact final alpha, unit scale and no tween or pending call left over.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/ObjectActiveTimer.h"
#include "shell/ObjectPunchScale.h"
#include "shell/PackedSpriteAlphaController.h"
#include "shell/ParticleScaler.h"
#include "shell/UIAlphaController.h"
#include "tests/support/GameHarness.h"
#include "tests/support/MotionReaders.h"

namespace {

class UIAlphaControllerTest : public ::testing::Test {
 protected:
  // The controller fades what its two lists name, here a sprite on its own object and a text on a
  // child. The sprite is red so that a test can tell a change of alpha from a change of colour.
  UIAlphaControllerTest() {
    auto* object = engine::GameObject::Create("Slot");
    controller_ = object->AddComponent<UIAlphaController>();
    sprite_ = object->AddComponent<engine::ui::PackedSprite>("slot", engine::Vec2{100, 100});
    sprite_->SetColor({1, 0, 0, 1});
    text_ = engine::GameObject::Create("Text", object->transform())->AddComponent<engine::TextMesh>("x");
    controller_->packedSprites = {sprite_};
    controller_->textMeshPros = {text_};
  }
  test::GameHarness game_;
  UIAlphaController* controller_ = nullptr;
  engine::ui::PackedSprite* sprite_ = nullptr;
  engine::TextMesh* text_ = nullptr;
};

TEST_F(UIAlphaControllerTest, PlainFadeOutEndsAtOnce) {
  // With false as second argument the 0.3 s are not used: without a single frame, alpha is 0 and
  // the object is inactive.
  controller_->FadeOut(0.3f, false);
  EXPECT_EQ(sprite_->alpha(), 0);
  EXPECT_EQ(text_->alpha(), 0);
  EXPECT_EQ(sprite_->GetColor().r, 1);
  EXPECT_FALSE(controller_->gameObject()->activeSelf());
}

TEST_F(UIAlphaControllerTest, EffectingFadeInRisesAndPunches) {
  // The fade must start from 0 for the half-way value of 0.5 to show that it rises.
  controller_->SetAlpha(0);
  controller_->FadeIn(0.2f, true);
  EXPECT_GT(test::ActiveTweens(controller_->gameObject()), 0);
  game_.RunFor(0.1);
  EXPECT_NEAR(sprite_->alpha(), 0.5f, 0.1f);
  game_.RunFor(0.15);
  EXPECT_EQ(sprite_->alpha(), 1);
  // Alpha is full after 0.2 s, but the punch may take longer, so the scale is checked only at 0.45
  // s, when no tween is left.
  game_.RunFor(0.2);
  EXPECT_EQ(test::ActiveTweens(controller_->gameObject()), 0);
  EXPECT_EQ(controller_->transform()->localScale(), engine::Vec3(1, 1, 1));
}

TEST_F(UIAlphaControllerTest, FadeInDuringAFadeOutEndsVisible) {
  controller_->FadeOut(0.4f, true);
  game_.RunFor(0.2);
  EXPECT_NEAR(sprite_->alpha(), 0.5f, 0.1f);
  controller_->FadeIn(0.4f, true);
  // This runs well past 0.4 s, when the fade out would have ended. Had it not been cancelled, its
  // end would have hidden the object again.
  game_.RunFor(1.0);
  EXPECT_TRUE(controller_->gameObject()->activeSelf());
  EXPECT_EQ(sprite_->alpha(), 1);
  EXPECT_EQ(text_->alpha(), 1);
}

TEST(PackedSpriteAlphaControllerTest, FadesFromWhereItIsAndANewCallReplacesIt) {
  test::GameHarness game;
  auto* object = engine::GameObject::Create("Icon");
  auto* sprite = object->AddComponent<engine::ui::PackedSprite>("icon", engine::Vec2{10, 10});
  sprite->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
  auto* controller = object->AddComponent<PackedSpriteAlphaController>();
  // The fade starts at the sprite's own alpha: half-way from 0.5 to 1 is 0.75. The next call
  // starts from there towards 0 and is near 0.38 after half its time, hence the limit of 0.6.
  controller->SetAlpha(1, 0.2f);
  game.RunFor(0.1);
  EXPECT_NEAR(sprite->alpha(), 0.75f, 0.05f);
  controller->SetAlpha(0, 0.2f);
  game.RunFor(0.1);
  EXPECT_LT(sprite->alpha(), 0.6f);
  game.RunFor(0.3);
  EXPECT_EQ(sprite->alpha(), 0);
  EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.4f);

  // In this mode the component's own color field drives the sprite, and the fixed step carries it
  // over.
  controller->UsedInAnimator = true;
  controller->color = {0, 1, 0, 1};
  game.StepFixed();
  EXPECT_EQ(sprite->GetColor().g, 1);
}

class ObjectActiveTimerTest : public ::testing::Test {
 protected:
  // The shown object is separate from the timer's, so hiding it leaves the object that carries the
  // timer active.
  ObjectActiveTimerTest() {
    timer_ = engine::GameObject::Create("Timer")->AddComponent<ObjectActiveTimer>();
    timer_->Go_Object = engine::GameObject::Create("Alert");
  }
  test::GameHarness game_;
  ObjectActiveTimer* timer_ = nullptr;
};

TEST_F(ObjectActiveTimerTest, ShowsAfterSecondsPlusOne) {
  timer_->Init(0);
  EXPECT_TRUE(timer_->Go_Object->activeSelf());
  // Init(2) hides the object, which Init(0) had shown at once, and brings it back after 2 + 1 = 3
  // s. The checks at 2.9 and 3.1 s enclose that moment.
  timer_->Init(2);
  EXPECT_FALSE(timer_->Go_Object->activeSelf());
  game_.RunFor(2.9);
  EXPECT_FALSE(timer_->Go_Object->activeSelf());
  game_.RunFor(0.2);
  EXPECT_TRUE(timer_->Go_Object->activeSelf());
}

TEST_F(ObjectActiveTimerTest, TheLatestInitDecides) {
  timer_->Init(1);
  game_.RunFor(0.5);
  // The first wait would have ended at 2 s and the check below falls at 2.5 s. The new wait lasts
  // 4 + 1 = 5 s from here, and 2.0 + 3.1 s goes past it.
  timer_->Init(4);
  game_.RunFor(2.0);  // the first wait would have shown it by now
  EXPECT_FALSE(timer_->Go_Object->activeSelf());
  game_.RunFor(3.1);
  EXPECT_TRUE(timer_->Go_Object->activeSelf());
}

TEST(ObjectPunchScaleTest, OnceIgnoresPlaysWhileBusy) {
  test::GameHarness game;
  auto* punch = engine::GameObject::Create("Button")->AddComponent<ObjectPunchScale>();
  game.Step();
  punch->Play(0.3f);
  // Wait is true while a punch runs. The second Play, 0.1 s in, is dropped, and the scale returns
  // to exactly 1 at the end of the first.
  EXPECT_TRUE(punch->Wait);
  game.RunFor(0.1);
  EXPECT_NE(punch->transform()->localScale().x, 1.0f);
  punch->Play();
  game.RunFor(0.25);
  EXPECT_FALSE(punch->Wait);
  EXPECT_EQ(punch->transform()->localScale(), engine::Vec3(1, 1, 1));
  game.RunFor(3);
  EXPECT_FALSE(punch->Wait);
}

TEST(ObjectPunchScaleTest, EndlessRepeatsUntilDisabled) {
  test::GameHarness game;
  auto* punch = engine::GameObject::Create("Hint")->AddComponent<ObjectPunchScale>();
  punch->playType = PunchScaleType::Endless;
  // Both fields are set before the first frame, since that frame starts the punch without a call
  // to Play.
  punch->IsAutoStart = true;
  game.Step();
  EXPECT_TRUE(punch->Wait);
  // 0.2 s punch, 2 s rest: a new punch every 2.2 s.
  game.RunFor(0.25);
  EXPECT_FALSE(punch->Wait);
  // Counted from the start, 2.25 s lies inside the second punch (2.2 to 2.4 s), and 4.45 s inside
  // the third (4.4 to 4.6 s).
  game.RunFor(2.0);
  EXPECT_TRUE(punch->Wait);
  game.RunFor(2.2);
  EXPECT_TRUE(punch->Wait);
  game.RunFor(0.2);
  // Disabling falls into a rest, when only the scheduled Play is left; it must be cancelled, or a
  // new punch would begin within the 5 s.
  punch->SetEnabled(false);
  game.RunFor(5);
  EXPECT_FALSE(punch->Wait);
  EXPECT_FALSE(punch->IsInvoking("Play"));
}

TEST(ParticleScalerTest, AutoDyingEffectHidesAtStartAndAfterEachShow) {
  test::GameHarness game;
  auto* object = engine::GameObject::Create("Sparkle");
  object->AddComponent<engine::ParticleSystem>();
  auto* scaler = object->AddComponent<ParticleScaler>();
  // The flag is set before the first frame, in which the component hides its object. Shown again,
  // the object stays for about a second: still active at 0.9 s, hidden at 1.1 s.
  scaler->isAutoDie = true;
  game.Step();
  EXPECT_FALSE(object->activeSelf());
  object->SetActive(true);
  game.RunFor(0.9);
  EXPECT_TRUE(object->activeSelf());
  game.RunFor(0.2);
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
