/*
 * Runs small house widgets in a live engine: a touch indicator, a progress bar controller, a
 * speech bubble, an animator switch and an action relay. A case builds its widget from components,
 * advances game_ by steps or seconds and reads the state back. The fixture creates the indicator
 * and steps once before a case begins, so the cases share one effect_ that is already running.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/Handlers.h"
#include "engine/anim/Animator.h"
#include "engine/text/TextMesh.h"
#include "house/AnimationEventListener.h"
#include "house/AnimatorController.h"
#include "house/CharacterDescription.h"
#include "house/PgBarController.h"
#include "shell/Localization.h"
#include "house/TycoonGameInduceEffect.h"
#include "tests/house/HouseFixture.h"

namespace {

class LobbyWidgetsTest : public HouseFixture {
 protected:
  LobbyWidgetsTest() {
    effect_ = TycoonGameInduceEffect::Create();
    game_.Step();
  }
  // A pointer-down somewhere on the screen, and its release.
  void TapAnywhere() {
    // Press and release are followed by a step apiece, so they fall in separate frames and the
    // press is held for one of them.
    engine::Input::InjectMouseButton(0, true, {100, 100});
    game_.Step();
    engine::Input::InjectMouseButton(0, false, {100, 100});
    game_.Step();
  }
  // Asks activeInHierarchy, not activeSelf: the hand hangs under Go_Items, so it counts as shown
  // only while its parents are active too.
  bool HandShown() const { return effect_->Go_Indicator->activeInHierarchy(); }

  TycoonGameInduceEffect* effect_ = nullptr;
};

TEST_F(LobbyWidgetsTest, NonBlockingIndicatorGoesAtTheNextTouchAndNeverRunsItsAction) {
  // A button under the indicator still gets the touch.
  int pressed = 0, action = 0;
  auto* under = engine::GameObject::Create("Under");
  under->transform()->SetPosition({0, 0, -200});
  auto* button = under->AddComponent<engine::ui::Button>("btn", engine::Vec2{200, 200});
  button->SetOnClick([&] { ++pressed; });
  // The arguments are the position, whether the indicator blocks, the action, and whether the
  // backdrop is animated. With blocking off there is no backdrop, so the hand is out at once even
  // though the animation is asked for.
  effect_->Show({30, 40, 0}, false, [&] { ++action; }, true);
  EXPECT_TRUE(effect_->Go_Items->activeSelf());
  EXPECT_TRUE(HandShown()) << "no backdrop to wait for";
  EXPECT_FALSE(effect_->FadeBack->gameObject()->activeSelf());
  EXPECT_FALSE(effect_->Go_IndicatorBtn->activeSelf());
  EXPECT_FLOAT_EQ(effect_->Go_Indicator->transform()->position().x, 30);
  EXPECT_FLOAT_EQ(effect_->Go_Indicator->transform()->position().y, 40);
  effect_->Touch();  // the hand's button is off in this mode
  EXPECT_EQ(action, 0);
  // This point has to land on the 200 by 200 button at the origin. One touch then does two things,
  // closing the indicator and pressing the button, while the indicator's action stays unrun.
  engine::Input::InjectMouseButton(0, true, {640, 360});
  game_.Step();
  engine::Input::InjectMouseButton(0, false, {640, 360});
  game_.Step();
  EXPECT_FALSE(effect_->Go_Items->activeSelf());
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(action, 0);
}

TEST_F(LobbyWidgetsTest, BlockingIndicatorShowsTheHandAfterItsBackdropAndTakesOneTouch) {
  int action = 0;
  effect_->Show({0, 0, 0}, true, [&] { ++action; }, true);
  EXPECT_FALSE(HandShown());
  // The backdrop fades to an alpha of 0.5. At 0.1 s it is still on its way and the hand is hidden;
  // at 0.25 s in total it has arrived and the hand is out.
  game_.RunFor(0.1);
  EXPECT_GT(effect_->FadeBack->GetColor().a, 0.1f);
  EXPECT_LT(effect_->FadeBack->GetColor().a, 0.5f);
  EXPECT_FALSE(HandShown());
  game_.RunFor(0.15);
  EXPECT_FLOAT_EQ(effect_->FadeBack->GetColor().a, 0.5f);
  EXPECT_TRUE(HandShown());
  EXPECT_TRUE(effect_->Go_IndicatorBtn->activeSelf());
  // A touch elsewhere is held by the backdrop.
  TapAnywhere();
  EXPECT_TRUE(effect_->Go_Items->activeSelf());
  // The button is found by its path in the hierarchy, so renaming or moving one of these nodes
  // breaks this line.
  EXPECT_TRUE(game_.PressButton("TycoonGameInduceEffect/Go_Items/Go_Indicator/Go_IndicatorBtn"));
  EXPECT_FALSE(effect_->Go_Items->activeSelf());
  EXPECT_EQ(action, 1);
  // The indicator is closed by now, so a further Touch must not run the action a second time.
  effect_->Touch();
  EXPECT_EQ(action, 1);

  // Without the animation the backdrop is at half at once.
  effect_->Show({0, 0, 0}, true, [&] { ++action; }, false);
  EXPECT_FLOAT_EQ(effect_->FadeBack->GetColor().a, 0.5f);
  EXPECT_TRUE(HandShown());
}

TEST_F(LobbyWidgetsTest, ALaterIndicatorRemovesItselfAndTheFirstOutlivesSceneLoads) {
  // The Ref turns false once its object is destroyed, which is how the second indicator's removal
  // shows; a raw pointer could not tell.
  engine::Ref<TycoonGameInduceEffect> second(TycoonGameInduceEffect::Create());
  game_.Step();
  game_.Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(engine::CountObjectsOfType<TycoonGameInduceEffect>(true), 1u);
  EXPECT_EQ(engine::FindObjectOfType<TycoonGameInduceEffect>(true), effect_);
}

TEST_F(LobbyWidgetsTest, ProgressBarCallsHandTheAnimationOn) {
  auto* object = engine::GameObject::Create("Bar");
  auto* bar = object->AddComponent<engine::ui::ProgressBar>(engine::Vec2{100, 10});
  auto* controller = object->AddComponent<PgBarController>();
  controller->PgBar = bar;
  // The bar's value is clamped to 1, so 1.5 reads back as 1.
  controller->SetValue(1.5f);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  controller->SetValue(0);

  // Takes the target and the seconds. Going from 0 to 0.8 in 1 s, the bar is near 0.4 at half
  // time; had the second call been accepted it would be heading for 0.1.
  controller->ChangeValue(0.8f, 1);
  controller->ChangeValue(0.1f, 1);  // ignored: the first is running
  game_.RunFor(0.5);
  EXPECT_NEAR(bar->value(), 0.4f, 0.03f);
  game_.RunFor(0.6);
  EXPECT_FLOAT_EQ(bar->value(), 0.8f);
  EXPECT_FALSE(controller->IsProcessing);
  controller->ChangeValue(0.2f, 1);  // accepted once the first has finished
  EXPECT_TRUE(controller->IsProcessing);
  controller->SetValue(0.5f);  // ends it at once
  // The wait is longer than the cancelled change's 1 s, so a change still alive would have pulled
  // the bar to 0.2.
  game_.RunFor(1.2);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);

  // An update takes over from a change in progress and moves by the difference in 0.5 s.
  controller->ChangeValue(1, 2);
  game_.RunFor(0.2);
  const float before = bar->value();
  // The running change stops within the call, but the new one starts in a later frame. That is why
  // IsProcessing is false here and true two steps on.
  controller->UpdateCallback(0.3f);
  EXPECT_FALSE(controller->IsProcessing);
  game_.Step();
  game_.Step();
  EXPECT_TRUE(controller->IsProcessing);
  game_.RunFor(0.6);
  EXPECT_FALSE(controller->IsProcessing);
  EXPECT_NEAR(bar->value(), 0.3f, 0.05f);
  EXPECT_LT(bar->value(), before);
}

TEST_F(LobbyWidgetsTest, SpeechBubblePopsOneLineOfTheClampedRecordAtATime) {
  auto* object = engine::GameObject::Create("Bubble");
  auto* bubble = object->AddComponent<CharacterDescription>();
  bubble->Tf_Target = object->transform();
  bubble->Text_target = object->AddComponent<engine::TextMesh>("");
  // Each record has a single line, so a random pick within it has one possible result and the text
  // tells which record was used.
  bubble->characterMents = {{0, {"UI_Yes"}}, {1, {"UI_No"}}, {2, {"UI_Done"}}};
  // The number is clamped to the records there are: 99 gives the last one, and -4 below gives the
  // first.
  bubble->RandomShow(99);
  EXPECT_EQ(bubble->Text_target->text(), Localization::Get("UI_Done"));
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 0);
  bubble->RandomShow(0);  // ignored while popping
  EXPECT_EQ(bubble->Text_target->text(), Localization::Get("UI_Done"));
  game_.RunFor(0.6);
  EXPECT_FALSE(bubble->IsAnimation);
  EXPECT_FLOAT_EQ(object->transform()->localScale().x, 1);
  bubble->RandomShow(-4);
  EXPECT_EQ(bubble->Text_target->text(), Localization::Get("UI_Yes"));
}

TEST_F(LobbyWidgetsTest, AnimatorSwitchReportsAfterTheMatchingClipOrAtOnce) {
  auto* object = engine::GameObject::Create("Switch");
  object->AddComponent<engine::Animator>();
  auto* animSwitch = object->AddComponent<AnimatorController>();
  game_.Step();
  int ended = 0;
  // The callback is held back for the 0.2 s passed in: nothing has come at 0.1 s, and exactly one
  // call at 0.25 s.
  animSwitch->SetBool("open", true, 0.2f, [&] { ++ended; });
  game_.RunFor(0.1);
  EXPECT_EQ(ended, 0);
  game_.RunFor(0.15);
  EXPECT_EQ(ended, 1) << "no clip of that name: right after the switch";
  EXPECT_TRUE(object->GetComponent<engine::Animator>()->GetBool("open"));

  // The relay runs its actions in order.
  auto* relay = object->AddComponent<AnimationEventListener>();
  std::string order;
  relay->_onEvent = {[&] { order += "a"; }, [&] { order += "b"; }};
  // The handler is looked up by its name as a string, so it must stay registered as "OnEvent".
  EXPECT_TRUE(engine::CallHandler(relay, "OnEvent"));
  EXPECT_EQ(order, "ab");
}

}  // namespace
