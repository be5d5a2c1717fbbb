// Pausing a running stage: the internal pause, the pause button and its panel, and leaving from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/StaticSetting.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGamePause.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonGameTutorialManager.h"

namespace {

using Kit = test::TycoonSessionKit;

// Leaving is expected to take this from 5 to 4, so it has to stay above zero for the difference to
// show.
constexpr int kEnergy = 5;

// Searches afresh on each call, so a null result is how the tests read that the panel is closed or
// never opened.
TycoonGamePause* Panel() { return engine::FindObjectOfType<TycoonGamePause>(); }

// A running 120 s stage 6 whose first customer runs out after 3 s when it must not; pausing is
// allowed once the player has reached stage 3.
bool Play(Kit& kit, int currentStage, bool liveOps = false) {
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(120).Goal(1000).FailColumn(1).Sequence("0~1_0_0_3_0-1~3000"));
  kit.Player(currentStage).gamePlayCurrency = kEnergy;
  // Start runs only after a successful Enter, and a failure of either comes back as false for the
  // caller's ASSERT_TRUE.
  return kit.Enter(6, 0, Kit::EnterOptions().LiveOps(liveOps)) && kit.Start();
}

engine::SkeletonAnimation* Skeleton(const char* name, const char* tag) {
  auto* object = engine::GameObject::Create(name);
  // A null tag leaves the object untagged, which makes it the skeleton that the internal pause is
  // expected to freeze.
  if (tag) object->SetTag(tag);
  auto* skeleton = object->AddComponent<engine::SkeletonAnimation>();
  skeleton->Initialize("TycoonButterfly");
  return skeleton;
}

TEST(TycoonStageEndPause, TheButtonAndTheBackgroundDoNothingWhenThePanelMayNotOpen) {
  enum class Moment { PauseNotAllowed, NotStarted, DuringAFailure, DuringATutorial };
  const struct {
    const char* name;
    Moment moment;
  } cases[] = {{"pausing not allowed", Moment::PauseNotAllowed},
               {"before the stage starts", Moment::NotStarted},
               {"during a failure", Moment::DuringAFailure},
               {"during a chapter tutorial", Moment::DuringATutorial}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kit kit;
    // This case cannot go through Play, which would also start the stage.
    if (c.moment == Moment::NotStarted) {
      kit.StageFile(6, 0, Kit::Stage().Chapter(1));
      kit.Player(6);
      ASSERT_TRUE(kit.Enter(6, 0));
    } else {
      // Stage 1 lies below the stage 3 limit and so forbids pausing; stage 6 lies above it, which
      // leaves the moment itself as the only reason to refuse.
      ASSERT_TRUE(Play(kit, c.moment == Moment::PauseNotAllowed ? 1 : 6));
    }
    if (c.moment == Moment::DuringAFailure) {
      ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.session()->IsFailFlag; }, 10));
    }
    if (c.moment == Moment::DuringATutorial) TycoonGameTutorialManager::Instance()->IsTutorial = true;
    // Compared with its earlier value and not with false, so the case also holds at a moment when
    // the stage is already held.
    const bool paused = kit.session()->IsPause;
    kit.session()->PauseButton();
    // Both ways in are tried one after the other, first the button and then the trip to the
    // background, and neither may leave a panel.
    kit.harness().Pause(5);
    kit.harness().Step();
    EXPECT_FALSE(Panel());
    EXPECT_EQ(kit.session()->IsPause, paused);
  }
}

TEST(TycoonStageEndPause, TheAppSentToTheBackgroundOpensThePanelInFrontOfTheStage) {
  Kit kit;
  ASSERT_TRUE(Play(kit, 6));
  kit.harness().Pause(30);
  kit.harness().Step();
  TycoonGamePause* panel = Panel();
  ASSERT_TRUE(panel);
  EXPECT_TRUE(kit.session()->IsPause);
  EXPECT_FLOAT_EQ(panel->transform()->position().z, engine::Camera::main()->transform()->position().z + 20);
  // Read after the panel has opened, so that time which passed before it does not count against
  // the comparison below.
  const int clock = kit.score()->ClockTime;
  // Three seconds is the customer's whole patience, so a customer whose time went on would have
  // failed the stage by now.
  kit.Run(3);
  EXPECT_EQ(kit.score()->ClockTime, clock) << "the clock stands still under the panel";
  EXPECT_FALSE(kit.session()->IsFailFlag) << "and so does the customer";
  EXPECT_FLOAT_EQ(panel->Tf_Parent->position().x, 640) << "the body has slid in to half the width";
  ASSERT_TRUE(kit.Tap("TycoonGamePause/Tf_Parent/Go_Body/Btn_Return"));
  // The panel does not have to vanish in the frame of the tap; half a second leaves room for it to
  // close.
  kit.Run(0.5);
  EXPECT_FALSE(Panel()) << "a tap on its button plays on";
  EXPECT_FALSE(kit.session()->IsPause);
}

TEST(TycoonStageEndPause, TaggedSkeletonsMoveUnderTheInternalPauseButNotUnderThePanel) {
  Kit kit;
  ASSERT_TRUE(Play(kit, 6));
  engine::SkeletonAnimation* finger = Skeleton("Finger", "TutorialFinger");
  engine::SkeletonAnimation* alert = Skeleton("Alert", "AlertIcon");
  engine::SkeletonAnimation* plain = Skeleton("Plain", nullptr);
  TycoonGameManager& session = *kit.session();

  // The internal pause spares the two tagged skeletons and stops the plain one; TutorialPause
  // below has to treat them alike.
  session.Pause();
  EXPECT_EQ(finger->timeScale(), 1);
  EXPECT_EQ(alert->timeScale(), 1);
  EXPECT_EQ(plain->timeScale(), 0);
  session.Resume();
  EXPECT_EQ(plain->timeScale(), 1);
  session.TutorialPause(true);
  EXPECT_TRUE(session.IsPause);
  EXPECT_EQ(finger->timeScale(), 1);
  EXPECT_EQ(plain->timeScale(), 0);
  session.TutorialPause(false);
  EXPECT_FALSE(session.IsPause);

  // The panel's pause has no exceptions: the tagged skeletons, still running a moment ago, go to 0
  // as well.
  session.PauseButton();
  EXPECT_EQ(finger->timeScale(), 0);
  EXPECT_EQ(alert->timeScale(), 0);
  EXPECT_EQ(plain->timeScale(), 0);
  session.Pause();  // refused while the panel holds the stage
  ASSERT_TRUE(Panel());
  // One return has to be enough to clear IsPause, even though Pause was called again on top of the
  // panel's own pause.
  Panel()->ReturnMyGame();
  kit.Run(0.5);
  EXPECT_FALSE(Panel());
  EXPECT_FALSE(session.IsPause);
  EXPECT_EQ(finger->timeScale(), 1);
  EXPECT_EQ(plain->timeScale(), 1);
  EXPECT_GT(kit.score()->ClockTime, 0);
  ASSERT_TRUE(kit.harness().RunUntil([&] { return session.IsFailFlag; }, 5)) << "the stage plays on";
}

TEST(TycoonStageEndPause, LeavingFromThePanelSpendsTheBoostersAndOneEnergyUnlessFree) {
  const struct {
    const char* name;
    bool free;
    bool liveOps;
  } cases[] = {{"costs one energy", false, false}, {"free while unlimited energy runs", true, false},
               {"from a live-ops stage", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Kit kit;
    ASSERT_TRUE(Play(kit, 6, c.liveOps));
    User& user = *UserManager::user;
    // Set after the stage is entered but before the panel opens, because the panel's note and its
    // infinity icon are checked against it.
    if (c.free) user.SetInfinityGamePlayCurrency(600);
    // Two are owned and one is in use, so leaving must bring the count to 1; a count of 0 would
    // mean the booster was charged twice.
    user.item_DoubleUpgradeCurrency_count = 2;
    TycoonGameInformation::IsUseDoubleMoneyItem = true;
    // The counter is static and carries over from case to case, so only its growth by one can be
    // checked.
    const int fails = StaticSetting::GameFailCount;

    kit.session()->PauseButton();
    TycoonGamePause* panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Text_OutMent->text(), c.free ? Localization::Get("UI_PauseOutNoteInfinity")
                                                   : engine::Format(Localization::Get("UI_PauseOutNote"), 1));
    EXPECT_EQ(panel->Go_InfinityItem->activeSelf(), c.free);
    // Stage and sub-stage count from zero inside and from one on screen: stage 6, sub-stage 0
    // reads as 7 and 1. A live-ops stage shows no number.
    EXPECT_EQ(panel->Text_Round->text(),
              c.liveOps ? "" : engine::Format(Localization::Get("TycoonGameStageSubNumber"), 7, 1));
    panel->GoMain();  // before the confirmation: nothing
    EXPECT_FALSE(panel->IsOut);
    // Opened twice on purpose: the second call must leave the confirmation showing and the body
    // hidden.
    panel->OpenOutItem();
    panel->OpenOutItem();
    EXPECT_TRUE(panel->Go_OutItem->activeSelf());
    EXPECT_FALSE(panel->Tf_Parent->gameObject()->activeSelf());
    // The second call stands for a double tap. The energy must still end at 4 and not 3, and the
    // fail count must grow by one only.
    panel->GoMain();
    panel->GoMain();
    kit.Run(1);
    // The way out depends on the way in: a live-ops stage returns to scene 8, a normal one to
    // scene 3.
    EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), c.liveOps ? 8 : 3);
    EXPECT_EQ(user.gamePlayCurrency, c.free ? kEnergy : kEnergy - 1);
    EXPECT_EQ(user.item_DoubleUpgradeCurrency_count, 1);
    EXPECT_FALSE(TycoonGameInformation::IsUseDoubleMoneyItem);
    EXPECT_EQ(StaticSetting::GameFailCount, fails + 1);
  }
}

TEST(TycoonStageEndPause, TheBackKeysConfirmationRunsItsEndCallbackOnceEitherWay) {
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "leaving" : "playing on");
    Kit kit;
    auto* keys = engine::GameObject::Create("BackButtonManager");
    // Play and leaving both change the scene; without this the manager would go with the old one
    // and the pointer kept in back would dangle.
    engine::DontDestroyOnLoad(keys);
    BackButtonManager* back = keys->AddComponent<BackButtonManager>();
    ASSERT_TRUE(Play(kit, 6));
    User& user = *UserManager::user;
    user.item_NotBreak_count = 1;
    TycoonGameInformation::IsUseBrokenImmunityItem = true;
    const int stageScene = engine::SceneManager::GetActiveSceneBuildIndex();
    kit.Run(1);
    kit.harness().PressBack();
    ASSERT_TRUE(Panel()) << "the back key pauses";
    kit.Run(1);
    kit.harness().PressBack();
    EXPECT_TRUE(Panel()->IsOutMode) << "and then asks to leave";
    EXPECT_TRUE(back->IsQuitMessage);
    int ends = 0;
    // The capture copies the callback before the assignment replaces it, so the wrapper counts the
    // call and then still runs the original. The counter is captured by reference and has to
    // outlive the panel.
    Panel()->EndCallback_ForAndroidBackBtn = [&, previous = Panel()->EndCallback_ForAndroidBackBtn] {
      ++ends;
      previous();
    };
    if (leave)
      Panel()->GoMain();
    else
      Panel()->ReturnMyGame();
    kit.Run(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(back->IsQuitMessage);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), leave ? 3 : stageScene);
    EXPECT_EQ(user.gamePlayCurrency, leave ? kEnergy - 1 : kEnergy);
    // The immunity booster is spent by leaving alone; playing on keeps it, as it keeps the energy.
    EXPECT_EQ(user.item_NotBreak_count, leave ? 0 : 1);
    if (!leave) {
      EXPECT_FALSE(kit.session()->IsPause) << "from the confirmation straight back to the game";
    }
  }
}

}  // namespace
