// The tutorial overlay driven through the harness: a real overlay from its template, a main camera
// that maps one unit to one pixel, and targets that record the handlers the big button calls.
#include <gtest/gtest.h>

#include <regex>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shop/Popup_TreatDispenser.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialCV.h"
#include "story/QuillbitTutorialManager.h"
#include "story/QuillbitTutorialTalkbox.h"
#include "story/QuillbitTutorialWarningMsg.h"
#include "tests/story/StoryFixture.h"
#include "tycoon/TycoonGameManager.h"

namespace {

// Stands in for a game object behind the big button. The overlay gets the component and the
// handler name "Tapped", and the counter shows how often that name was called.
class RecordingTarget : public engine::Component {
 public:
  int taps = 0;
  void Tapped() { ++taps; }
  const engine::HandlerTable& Handlers() const override {
    // Built on the first call and kept for the whole run, because the method returns a reference
    // that must stay valid after it returns.
    static const auto table = engine::MakeHandlers<RecordingTarget>({{"Tapped", &RecordingTarget::Tapped}});
    return table;
  }
};

// Holds one overlay, one camera and one target for each test, and counts completions, so a test
// can tell a finished tutorial from one that was quit or ignored.
class QuillbitTutorialManagerTest : public story_test::StoryTest {
 protected:
  QuillbitTutorialManagerTest() {
    NewPlayer();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform()->SetPosition({0, 0, -2000});
    camera_ = cameraObject->AddComponent<engine::Camera>();
    // Half the screen height as orthographic size makes one unit one pixel, so world offsets and
    // touch offsets match. Objects at z 0 lie 2000 in front of the camera, inside the far plane of
    // 5000.
    camera_->SetOrthographicSize(engine::Screen::height / 2.0f);
    camera_->SetFarClipPlane(5000);
    overlay_ = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
    target_ = engine::GameObject::Create("Target")->AddComponent<RecordingTarget>();
    harness_.Step();
  }

  // A touch at a world point, through the main camera.
  void TouchWorld(engine::Vec3 world) {
    // With the camera centred on x 0 and y 0, the point (300, 100) becomes the touch 300 right of
    // and 100 above the middle of the screen.
    const engine::Vec3 screen = camera_->WorldToScreenPoint(world);
    harness_.Touch(screen.x, screen.y);
  }
  // A touch far from any big button: the action control takes it.
  void TouchElsewhere() { harness_.Touch(20, 20); }
  // Asks for the state in the hierarchy, since a part can be active itself and still be hidden by
  // an inactive parent. A null part counts as not shown.
  bool Shown(engine::Component* part) const { return part && part->gameObject()->activeInHierarchy(); }
  void Play(int index, std::vector<QuillbitTutorialTargetInformation> targets = {},
            std::vector<engine::Transform*> masks = {}, bool connected = false) {
    // The completion also notes whether the overlay still calls itself busy at that moment, which
    // can't be read afterwards once the tutorial is over.
    overlay_->PlayTutorial(-1200, index, std::move(targets), std::move(masks), [this] {
      ++completions_;
      doingAtCompletion_ = overlay_->DoingTutorial;
    }, connected);
  }

  engine::Camera* camera_ = nullptr;
  QuillbitTutorialManager* overlay_ = nullptr;
  RecordingTarget* target_ = nullptr;
  int completions_ = 0;
  // Starts as true, so the check for false passes only if a completion really ran and found the
  // overlay idle.
  bool doingAtCompletion_ = true;
};

const engine::Vec3 kButtonAt{300, 100, 0};

// The completion runs inside PlayTutorial itself, before any frame passes. The second of frames
// afterwards shows that no delayed fade-in brings the overlay up.
TEST_F(QuillbitTutorialManagerTest, ClearedTutorialCallsItsCompletionAtOnceAndShowsNothing) {
  UserManager::ClearTutorial(1);
  Play(1, {{kButtonAt, target_, "Tapped", 0}});
  EXPECT_EQ(completions_, 1);
  EXPECT_FALSE(overlay_->DoingTutorial);
  harness_.RunFor(1);
  EXPECT_FALSE(overlay_->Go_Tutorial->activeSelf());
}

// Follows one trigger step through its whole life: fade-in, a touch beside the button that changes
// nothing, the touch on the button, then the fade-out, after which the tutorial is cleared and the
// completion runs.
TEST_F(QuillbitTutorialManagerTest, TriggerStepEndsOnlyOnItsButtonThenFadesOutClearedAndCompletes) {
  Play(1, {{kButtonAt, target_, "Tapped", 0}});
  EXPECT_TRUE(overlay_->DoingTutorial);
  EXPECT_TRUE(overlay_->Go_Tutorial->activeSelf());
  harness_.RunFor(1.2);
  EXPECT_NEAR(overlay_->FadeBack->alpha(), QuillbitTutorialManager::FadeAlpha, 1e-5);
  EXPECT_EQ(overlay_->CurrentPlayedIndex, 1);
  ASSERT_TRUE(Shown(overlay_->talkBox));
  EXPECT_EQ(overlay_->talkBox->Text_Talk->text(), Localization::Get("Tutorial_1_0"));
  ASSERT_TRUE(Shown(overlay_->Btn_Big));
  EXPECT_TRUE(overlay_->Btn_Big->Go_FingerAnimation->activeSelf());
  EXPECT_FALSE(overlay_->Go_WorldActionBtn->activeSelf());

  // This touch must neither call the handler nor end the wait; the full-screen action control is
  // off for a trigger step.
  TouchElsewhere();
  harness_.RunFor(0.2);
  EXPECT_EQ(target_->taps, 0);
  EXPECT_TRUE(overlay_->IsWaitForUserInput);

  TouchWorld(kButtonAt);
  EXPECT_EQ(target_->taps, 1);
  harness_.RunFor(0.2);
  // The handler has already run at the touch, 0.2 seconds earlier. Code that relies on the
  // completion must therefore not expect it together with the tap.
  EXPECT_EQ(completions_, 0) << "the completion waits for the fade-out";
  harness_.RunFor(1);
  EXPECT_EQ(completions_, 1);
  // The overlay is idle before it calls back. A completion that starts the next tutorial would
  // otherwise meet a running one and be ignored unless it was connected.
  EXPECT_FALSE(doingAtCompletion_);
  EXPECT_TRUE(UserManager::IsClearedTutorial(1));
  EXPECT_EQ(overlay_->CurrentPlayedIndex, -1);
  EXPECT_FALSE(overlay_->Go_Tutorial->activeSelf());
  EXPECT_FLOAT_EQ(overlay_->FadeBack->alpha(), 0);
}

// The first pair of touches is 0.2 + 0.6 = 0.8 seconds apart, beyond the half second. The late
// touch counts as the first of a new pair, so the one right after it calls the handler.
TEST_F(QuillbitTutorialManagerTest, DoubleTouchNeedsTwoTouchesWithinHalfASecond) {
  // Tutorial 6: a plain step ended by a touch anywhere, then the double-touch step.
  Play(6, {{kButtonAt, nullptr, "", 0}, {kButtonAt, target_, "Tapped", 0}});
  harness_.RunFor(1.2);
  EXPECT_TRUE(overlay_->Go_WorldActionBtn->activeSelf());
  TouchElsewhere();
  harness_.RunFor(0.3);
  ASSERT_TRUE(overlay_->Btn_Big->IsDoubleTouch);
  EXPECT_TRUE(overlay_->Btn_Big->Go_DoubleTouchUI->activeSelf());

  TouchWorld(kButtonAt);
  harness_.RunFor(0.2);
  EXPECT_EQ(target_->taps, 0) << "one touch is not enough";
  harness_.RunFor(0.6);
  TouchWorld(kButtonAt);
  EXPECT_EQ(target_->taps, 0) << "a second touch too late starts over";
  TouchWorld(kButtonAt);
  EXPECT_EQ(target_->taps, 1);
  harness_.RunFor(1);
  EXPECT_EQ(completions_, 1);
  EXPECT_TRUE(UserManager::IsClearedTutorial(6));
}

// Tutorials 14, 31 and 49 are empty in the table and 75 lies past its end. All four must still
// clear and complete, or a caller waiting for the completion would hang.
TEST_F(QuillbitTutorialManagerTest, TutorialWithoutStepsFadesInAndOutAndIsCleared) {
  for (int index : {14, 31, 49, 75}) {
    SCOPED_TRACE(index);
    completions_ = 0;
    Play(index);
    harness_.RunFor(1.2);
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(UserManager::IsClearedTutorial(index));
    EXPECT_FALSE(overlay_->DoingTutorial);
  }
}

// Steps 0 and 2 pause the game until their button is touched; steps 1 and 3 let it run for 2
// seconds and then go on without input.
TEST_F(QuillbitTutorialManagerTest, ForcedWaitEndsByItselfWithTheGameRunningAndTheButtonStaysTouchable) {
  auto* game = engine::GameObject::Create("Game")->AddComponent<TycoonGameManager>();
  // Tutorial 51: BT; B W2; BT; B W2.
  Play(51, {{kButtonAt, target_, "Tapped", 0}, {kButtonAt, nullptr, "", 0}, {kButtonAt, target_, "Tapped", 0},
            {kButtonAt, nullptr, "", 0}});
  harness_.RunFor(0.8);
  EXPECT_TRUE(game->IsPause);
  TouchWorld(kButtonAt);
  EXPECT_EQ(target_->taps, 1);
  harness_.RunFor(0.3);
  EXPECT_FALSE(game->IsPause) << "a forced wait lets the game run on";
  EXPECT_FALSE(overlay_->Go_WorldActionBtn->activeSelf());
  // Together with the 0.3 seconds before, 2.3 seconds have passed since the touch, enough for the
  // 2 second wait to end and the third step to pause the game again.
  harness_.RunFor(2);
  EXPECT_TRUE(game->IsPause) << "the third step waits for its button again";
  TouchWorld(kButtonAt);
  EXPECT_EQ(target_->taps, 2);
  // Covers the last 2 second wait and the fade-out after it. The game must not stay paused once
  // the overlay is gone.
  harness_.RunFor(3);
  EXPECT_EQ(completions_, 1);
  EXPECT_FALSE(game->IsPause);
}

// Targets are used up in order by the steps that place a button. The single target goes to step 0,
// which leaves step 1 with none.
TEST_F(QuillbitTutorialManagerTest, ButtonOfOneStepStaysThroughTheNextStepThatPlacesNone) {
  // Tutorial 6 (T1 B; BT D) with one target only: step 1 finds none left.
  Play(6, {{kButtonAt, target_, "Tapped", 0}});
  harness_.RunFor(1.2);
  ASSERT_TRUE(Shown(overlay_->Btn_Big));
  TouchElsewhere();
  EXPECT_EQ(target_->taps, 1) << "without a trigger any touch calls the target";
  harness_.RunFor(0.1);
  EXPECT_TRUE(Shown(overlay_->Btn_Big)) << "no target left for step 1: the button of step 0 stays";
  // A trigger step without a button of its own would never end; a touch anywhere ends it instead.
  EXPECT_TRUE(overlay_->Go_WorldActionBtn->activeSelf());
  TouchElsewhere();
  harness_.RunFor(1);
  EXPECT_EQ(completions_, 1);
  // The button left over from step 0 is still visible, but the touch that ends step 1 must not
  // call its old handler a second time.
  EXPECT_EQ(target_->taps, 1);
}

// The null target and empty name mean there is nothing to call. The step must still hold out
// against other touches and end on its button.
TEST_F(QuillbitTutorialManagerTest, TriggerButtonWithoutAHandlerStillEndsItsStep) {
  Play(1, {{kButtonAt, nullptr, "", 0}});
  harness_.RunFor(1.2);
  EXPECT_FALSE(overlay_->Go_WorldActionBtn->activeSelf());
  TouchElsewhere();
  harness_.RunFor(0.2);
  EXPECT_TRUE(overlay_->IsWaitForUserInput) << "only the button ends a trigger step";
  TouchWorld(kButtonAt);
  harness_.RunFor(1);
  EXPECT_EQ(completions_, 1);
  EXPECT_TRUE(UserManager::IsClearedTutorial(1));
}

// Quitting drops the completion and leaves the tutorial uncleared, so it can be played again. The
// single completion at the end belongs to the second play.
TEST_F(QuillbitTutorialManagerTest, ForceQuitHidesAtOnceLeavesItUnclearedAndTheNextPlaySkipsTheFadeIn) {
  Play(1, {{kButtonAt, target_, "Tapped", 0}});
  harness_.RunFor(1.2);
  overlay_->ForceQuit();
  EXPECT_FALSE(overlay_->Go_Tutorial->activeSelf());
  EXPECT_FALSE(overlay_->DoingTutorial);
  EXPECT_EQ(overlay_->CurrentPlayedIndex, -1);
  harness_.RunFor(2);
  EXPECT_EQ(completions_, 0);
  EXPECT_FALSE(UserManager::IsClearedTutorial(1));
  // The backdrop still counts as faded in after the quit, and this state lets the next play start
  // its steps without another fade.
  EXPECT_TRUE(overlay_->IsFade);

  Play(1, {{kButtonAt, target_, "Tapped", 0}});
  harness_.Step();
  EXPECT_EQ(overlay_->CurrentPlayedIndex, 1) << "the backdrop is still in: steps start at once";
  harness_.RunFor(0.6);
  TouchWorld(kButtonAt);
  harness_.RunFor(1);
  EXPECT_EQ(completions_, 1);
  EXPECT_TRUE(UserManager::IsClearedTutorial(1));
}

// The last argument of Play decides: without it a request during a running tutorial is dropped
// together with its completion; with it the running tutorial gives way at once, before another
// frame, and is neither cleared nor completed.
TEST_F(QuillbitTutorialManagerTest, ConnectedTutorialReplacesTheRunningOneWhileAnUnconnectedOneIsIgnored) {
  Play(1, {{kButtonAt, target_, "Tapped", 0}});
  harness_.RunFor(1.2);
  Play(5, {{kButtonAt, nullptr, "", 0}});
  EXPECT_EQ(overlay_->CurrentPlayedIndex, 1);
  Play(5, {{kButtonAt, nullptr, "", 0}}, {}, true);
  EXPECT_EQ(overlay_->CurrentPlayedIndex, 5);
  harness_.RunFor(0.6);
  TouchElsewhere();
  harness_.RunFor(1);
  EXPECT_EQ(completions_, 1) << "only the connected tutorial completes";
  EXPECT_TRUE(UserManager::IsClearedTutorial(5));
  EXPECT_FALSE(UserManager::IsClearedTutorial(1));
  EXPECT_EQ(target_->taps, 0);
}

// Masks are handed out to the steps that use one, not by step number. Step 0 has none, so the
// first transform in the list serves step 1.
TEST_F(QuillbitTutorialManagerTest, SmallMaskSitsOnEachGivenTransform) {
  auto* first = engine::GameObject::Create("First");
  first->transform()->SetPosition({-200, 50, 0});
  // Tutorial 2: BT; BT M.
  Play(2, {{kButtonAt, target_, "Tapped", 0}, {kButtonAt, target_, "Tapped", 0}}, {first->transform()});
  harness_.RunFor(1.2);
  EXPECT_FALSE(overlay_->Go_SmallClippingMask->activeSelf());
  TouchWorld(kButtonAt);
  harness_.RunFor(0.2);
  ASSERT_TRUE(overlay_->Go_SmallClippingMask->activeSelf());
  const engine::Vec3 at = overlay_->Go_SmallClippingMask->transform()->position();
  EXPECT_FLOAT_EQ(at.x, -200);
  EXPECT_FLOAT_EQ(at.y, 50);
}

TEST(QuillbitTutorialTalkboxTest, PresetPointsByIndex) {
  // Converted to float so that the quarter offsets keep their fractions; an odd height divided as
  // an integer would miss the expected point.
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  const std::vector<std::pair<int, engine::Vec3>> cases = {
      {1, {0, h / 4, -20}},       {2, {-w / 4, 0, -20}},      {3, {0, 0, -20}}, {4, {w / 4, 0, -20}},
      {5, {0, -h / 4, -20}},      {6, {-w / 4, h / 4, -20}},  {7, {-w / 4, -h / 4, -20}},
      {8, {w / 4, h / 4, -20}},   {9, {w / 4, -h / 4, -20}},  {0, {0, 0, 0}}, {10, {0, 0, 0}}};
  // Presets lie a quarter screen from the middle, at z -20. On a 720 by 1280 screen, index 6 gives
  // (-180, 320, -20). Indexes 0 and 10 give plain zero, which differs from the centre preset 3 in
  // z.
  for (const auto& [index, point] : cases) {
    const engine::Vec3 got = QuillbitTutorialTalkbox::GetTalkboxLocalPosition(index);
    EXPECT_EQ(std::make_tuple(got.x, got.y, got.z), std::make_tuple(point.x, point.y, point.z)) << index;
  }
}

TEST(QuillbitTutorialTalkboxTest, EveryTalkBoxStepHasItsTextInAllFourLanguages) {
  for (const char* language : {"English", "Korean", "Chinese_S", "Chinese_T"}) {
    // A language that fails to load becomes an empty text, so each of its keys is reported below
    // instead of the test stopping there.
    const std::string text = engine::Resources::LoadText(std::string("TextAssets/Languages/") + language).value_or("");
    for (int index = 0; index < QuillbitTutorialCV::TutorialCount; ++index)
      for (const auto& [step, info] : QuillbitTutorialCV::GetSceneInformation(index))
        if (info.TalkboxPosition > 0) {
          const std::string key = "Tutorial_" + std::to_string(index) + "_" + std::to_string(step);
          // The key must begin a line and be followed by " = " and a visible character. An empty
          // entry fails, and Tutorial_1_1 is not satisfied by a line for Tutorial_1_10.
          EXPECT_TRUE(std::regex_search(text, std::regex("(^|\n)" + key + " = \\S"))) << language << " " << key;
        }
  }
}

// The warning line needs only the harness's frames.
using QuillbitTutorialWarningMsgTest = QuillbitTutorialManagerTest;

// A message is accepted only after Init and while no other is running, so "early" and "ignored"
// never reach the screen. The line is fully opaque after 1.2 seconds and hidden again by 2.2.
TEST_F(QuillbitTutorialWarningMsgTest, FadesInHoldsAndFadesOut) {
  auto* object = engine::GameObject::Create("Warning");
  auto* warning = object->AddComponent<QuillbitTutorialWarningMsg>();
  warning->Go_ActionBtn = engine::GameObject::Create("Go_ActionBtn", object->transform());
  warning->Go_ActionBtn->SetActive(false);
  warning->MyText = engine::GameObject::Create("MyText", object->transform())->AddComponent<engine::TextMesh>();
  warning->Show("early");
  EXPECT_FALSE(warning->IsAnimating) << "ignored before Init";
  warning->Init();
  EXPECT_TRUE(warning->Go_ActionBtn->activeSelf());
  EXPECT_FALSE(warning->MyText->gameObject()->activeSelf());
  warning->Show("Too slow!");
  EXPECT_TRUE(warning->IsAnimating);
  warning->Show("ignored");
  EXPECT_EQ(warning->MyText->text(), "Too slow!");
  harness_.RunFor(1.2);
  EXPECT_FLOAT_EQ(warning->MyText->color().a, 1);
  harness_.RunFor(1);
  EXPECT_FALSE(warning->IsAnimating);
  EXPECT_FALSE(warning->MyText->gameObject()->activeSelf());
  warning->DoTerminate();
  EXPECT_FALSE(warning->Go_ActionBtn->activeSelf());
}

}  // namespace

namespace {

// A whole shipped tutorial as a player meets it: tutorial 46's nine steps, eight of them on a target
// of its own; the player touches whatever the overlay offers until it is done.
TEST_F(QuillbitTutorialManagerTest, ShippedTutorialLeadsThroughAllItsStepsOverItsTargets) {
  ASSERT_EQ(QuillbitTutorialCV::GetSceneInformation(46).size(), 9u);
  std::vector<RecordingTarget*> targets;
  std::vector<QuillbitTutorialTargetInformation> infos;
  // Eight targets serve nine steps because step 7 has no big button, so the last target belongs to
  // step 8. The points run from (-400, -150) to (300, 130), each with a place of its own.
  for (int k = 0; k < 8; ++k) {
    targets.push_back(engine::GameObject::Create("Target" + std::to_string(k))->AddComponent<RecordingTarget>());
    infos.push_back({engine::Vec3{-400.0f + 100.0f * k, -150.0f + 40.0f * k, 0}, targets.back(), "Tapped", 0});
  }
  Play(46, infos);
  // At most 600 rounds of 0.1 seconds, so a step that never ends fails the checks after a minute
  // of game time instead of looping forever.
  for (int i = 0; i < 600 && overlay_->DoingTutorial; ++i) {
    harness_.RunFor(0.1);
    // Touches are held back until the overlay waits for input, so none is spent on a fade or on a
    // change between steps.
    if (!overlay_->IsWaitForUserInput) continue;
    if (Shown(overlay_->Btn_Big))
      TouchWorld(overlay_->Btn_Big->transform()->position());
    else
      TouchElsewhere();
  }
  harness_.RunFor(2);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(targets[k]->taps, 1) << "target " << k;  // each handler once, by name
  EXPECT_EQ(completions_, 1);
  EXPECT_TRUE(UserManager::IsClearedTutorial(46));
  EXPECT_FALSE(overlay_->Go_Tutorial->activeSelf());
}

}  // namespace

// The numbered points name parts of the screen open at the time; the finger's tip lands on the point.
TEST_F(QuillbitTutorialManagerTest, NumberedPointsStandOnTheNamedPartsAndTheFingerTipOnThePoint) {
  // Checked before the dispenser exists: the lookup depends on what is open and falls back to
  // zero, the same answer an unknown number such as 3 gets further down.
  EXPECT_EQ(QuillbitTutorialManager::GetNumberToPosition(45, 1), engine::Vec3(0, 0, 0)) << "no dispenser open";
  PopupAdministrator::CreateTreatDispenser({0, 0, -1000});
  harness_.RunFor(1);
  const auto* dispenser = engine::FindObjectOfType<Popup_TreatDispenser>();
  ASSERT_NE(dispenser, nullptr);
  const engine::Vec3 first = QuillbitTutorialManager::GetNumberToPosition(45, 1);
  const engine::Vec3 second = QuillbitTutorialManager::GetNumberToPosition(45, 2);
  EXPECT_EQ(first, dispenser->Tf_TutoPos1->position());
  EXPECT_EQ(second, dispenser->Tf_CollectBtn->position());
  EXPECT_NE(first, second);
  EXPECT_EQ(QuillbitTutorialManager::GetNumberToPosition(45, 3), engine::Vec3(0, 0, 0));

  // Step 3 of tutorial 45 puts the big button on point 1.
  Play(45, {{kButtonAt, target_, "Tapped", 0}, {1, nullptr, "", 0}, {2, nullptr, "", 0}});
  harness_.RunFor(1.2);
  TouchWorld(kButtonAt);
  const auto onFirst = [&] {
    // Depth is left out of the comparison, since the button may stand at another z than the part
    // it points to.
    const engine::Vec3 at = overlay_->Btn_Big->transform()->position();
    return Shown(overlay_->Btn_Big) && at.x == first.x && at.y == first.y;
  };
  // The talk steps between go on with a touch.
  for (int step = 0; step < 10 && !onFirst(); ++step) {
    harness_.RunFor(1.5);
    // Looked up again after the wait, because the button may have arrived meanwhile and a touch
    // now could carry the overlay past the step being checked.
    if (!onFirst()) TouchElsewhere();
  }
  ASSERT_TRUE(onFirst()) << "the big button never stood on point 1";
  // The hand picture's tip sits 12 right of and 10 below its top-left corner (tools/art draws it so).
  const auto* finger = overlay_->Btn_Big->Go_FingerAnimation->GetComponent<engine::ui::PackedSprite>();
  const engine::Vec3 centre = finger->transform()->position();
  const engine::Vec2 size = finger->size();
  // Goes from the centre to the left edge, then 15 percent of the width inward: for a picture 80
  // wide, -40 + 12. The height works from the top edge downward, because y grows upward, and one
  // unit of tolerance is one pixel.
  EXPECT_NEAR(centre.x - size.x / 2 + 0.15f * size.x, first.x, 1.0f);
  EXPECT_NEAR(centre.y + size.y / 2 - 0.12f * size.y, first.y, 1.0f);
}
