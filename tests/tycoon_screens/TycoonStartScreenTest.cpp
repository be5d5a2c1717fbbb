// The start screen: what a stage record shows, the upgrade and play buttons, the bubbles with their
// back-key entry, the attention pulses, play, and the screen's own tutorials.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/ui/PackedSprite.h"
#include "shell/GameLoadingManager.h"
#include "shell/ObjectPunchScale.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shop/Popup_BuyEnergy.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/tycoon_screens/StartScreenFixture.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon_screens/TycoonGameStart_MedalProgress.h"
#include "tycoon_screens/TycoonGameStart_Medal.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonItemSettingUI.h"
#include "tycoon_screens/TycoonStart_Treasurebox.h"
#include "tycoon_screens/TycoonUpgradeInformation.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

// The tests follow one order: Player puts the records in place, StageFiles writes the stage, and
// Open builds the screen that reads both. Results are read from the screen's own objects, from the
// static session settings and from the count of back-key entries. A test that opens several
// screens destroys each one and steps a frame before the next, so that two never stand at once.
class TycoonStartScreen : public StartScreenFixture {
 protected:
  // The cast is there because transform() is not const; nothing is changed through it. The
  // position is local, so the expected numbers are offsets from the parent block.
  static float X(const engine::GameObject* object) {
    return const_cast<engine::GameObject*>(object)->transform()->localPosition().x;
  }
  bool Logged(const std::string& line) const {
    // Kept in a local so that begin and end come from the same list. The match is for a whole
    // line, not a part of one.
    const auto lines = test::AnalyticsLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
};

TEST_F(TycoonStartScreen, ARecordDecidesBlocksFramesTextsAndLooks) {
  // One row is a stage record and the view it must give. A row spells out just the columns it
  // changes; the rest come from Stage(), which has a goal of 100 and a time limit.
  struct Case {
    const char* name;
    Stage stage;
    int goalFrame;  // -1: the goal block hidden
    std::string goalText;
    int limitFrame;
    const char* limitKey;
    // Picture and text are separate columns because their numbers do not run in step: fail column
    // 2 takes frame 1 with text 2, and column 3 takes frame 2 with text 1.
    int failFrame;  // -1: no fail block
    int failText;
    // The goal block stands at -104 beside one limit block and moves to -175 when a fail block
    // joins the row.
    float goalX;
    int backLevel;
    const char* skin;
  };
  // The relay row traced: goal type 2 picks goal frame 1, 30 becomes the goal text, and end type 1
  // with a limit of 12 picks the customer frame 1. The score row keeps both types at their
  // defaults and gets frame 0 twice.
  const std::vector<Case> cases = {
      {"score against the clock", Stage().Goal(120), 0, "120", 0, "UI_TycoonInfo_LimitStage0", -1, 0, -104, 0, "02"},
      {"relay over customers", Stage().GoalType(2).Goal(30).EndType(1).Limit(12), 1, "30", 1,
       "UI_TycoonInfo_LimitStage1", -1, 0, -104, 0, "02"},
      {"like goal of 0 is no goal", Stage().GoalType(1).Goal(0), -1, "", 0, "UI_TycoonInfo_LimitStage0", -1, 0, -104, 0,
       "02"},
      {"a clock of 0 reads as a customer limit", Stage().Limit(0), 0, "100", 1, "UI_TycoonInfo_LimitStage1", -1, 0, -104,
       0, "02"},
      {"leaving pets", Stage().FailColumn(1), 0, "100", 0, "UI_TycoonInfo_LimitStage0", 0, 0, -175, 0, "02"},
      {"dropped items: frame 1, text 2", Stage().FailColumn(2), 0, "100", 0, "UI_TycoonInfo_LimitStage0", 1, 2, -175, 0,
       "02"},
      {"broken items: frame 2, text 1", Stage().FailColumn(3), 0, "100", 0, "UI_TycoonInfo_LimitStage0", 2, 1, -175, 0,
       "02"},
      {"hard repair stage", Stage().Chapter(0).Hard(1), 0, "100", 0, "UI_TycoonInfo_LimitStage0", -1, 0, -104, 1, "03"},
      {"garden party", Stage().Chapter(5), 0, "100", 0, "UI_TycoonInfo_LimitStage0", -1, 0, -104, 0, "07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player(10);
    StageFiles(10, c.stage);
    TycoonGameStart* start = Open(10);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Text(start->Text_Title), "Stage 11-1");
    EXPECT_EQ(Shown(start->Go_Goals), c.goalFrame >= 0);
    // A hidden goal block keeps whatever it held, so its frame, text and place are compared just
    // for rows that show it.
    if (c.goalFrame >= 0) {
      EXPECT_EQ(start->Ps_Icon_Goal->frameIndex(), c.goalFrame);
      EXPECT_EQ(Text(start->Text_ClearValue), c.goalText);
      // The text key is built from the frame number: goal frame 1 reads UI_TycoonInfo_Goal1.
      EXPECT_EQ(Text(start->Text_Goals), Localization::Get("UI_TycoonInfo_Goal" + std::to_string(c.goalFrame)));
      EXPECT_EQ(X(start->Go_Goals), c.goalX);
    }
    EXPECT_TRUE(Shown(start->Go_Limit_Stage));
    EXPECT_EQ(start->Ps_Limit_Stage->frameIndex(), c.limitFrame);
    EXPECT_EQ(Text(start->Text_Limit_Stage), Localization::Get(c.limitKey));
    EXPECT_EQ(Shown(start->Go_Limit_Customer), c.failFrame >= 0);
    if (c.failFrame >= 0) {
      EXPECT_EQ(start->Ps_Limit_Customer->frameIndex(), c.failFrame);
      // The key takes the text number, not the frame: broken items show frame 2 but read
      // UI_TycoonInfo_LimitAction1.
      EXPECT_EQ(Text(start->Text_Limit_Customer),
                Localization::Get("UI_TycoonInfo_LimitAction" + std::to_string(c.failText)));
      EXPECT_EQ(X(start->Go_Limit_Stage), 117);
      EXPECT_EQ(X(start->Go_Limit_Customer), 292);
    } else {
      // Without a fail block the limit stands at 188; with one it gives way to 117 and the fail
      // block takes 292.
      EXPECT_EQ(X(start->Go_Limit_Stage), 188);
    }
    EXPECT_EQ(start->back.GetLevel(), c.backLevel);
    EXPECT_EQ(Text(start->back.Text_Hard), c.backLevel == 1 ? "Hard" : "");
    EXPECT_EQ(start->Sk_Character->skeleton().skinName(), c.skin);
    EXPECT_EQ(start->Sk_Pet->skeleton().skinName(), c.skin);
    EXPECT_EQ(start->Sk_GarlandLeft->state().GetCurrent(0)->animationName(), "off");
    EXPECT_TRUE(Shown(start->Go_ItemParent));
    EXPECT_FALSE(Shown(start->Go_BonusModeImage));
    // The session settings are already written when the screen opens, before play is pressed. The
    // game type is the chapter number itself, so chapter 5 must come back as the type with value
    // 5.
    EXPECT_EQ(StaticSetting::EnteredStageIndex, 10);
    EXPECT_EQ(StaticSetting::EnteredGameType, static_cast<TycoonGameType>(c.stage.chapter));
    EXPECT_FALSE(StaticSetting::IsEnterBonusMode);
    // A hard stage pulses the slots that are open to the player (at stage 10 only the instant one).
    EXPECT_EQ(start->HasPunchScale("item2"), c.backLevel == 1);
    EXPECT_FALSE(start->HasPunchScale("item0"));
    // The frame after Destroy lets the screen go before the next row opens its own.
    engine::Destroy(start->gameObject());
    game().Step();
  }
}

TEST_F(TycoonStartScreen, ABonusStageShowsItsPictureInsteadOfGoalsAndBoosters) {
  Player(10);
  StageFiles(10, Stage().Bonus(1));
  TycoonGameStart* start = Open(10);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(StaticSetting::IsEnterBonusMode);
  EXPECT_EQ(Text(start->Text_Title), "Bonus Stage");
  EXPECT_TRUE(Shown(start->Go_BonusModeImage));
  for (engine::GameObject* hidden : {start->Go_GoalandLimitParent, start->Go_ItemParent, start->Go_GuideBtn,
                                     start->medalProgress->gameObject(), start->Go_SpecialTreatBtn,
                                     start->Tf_UpgradeBtn->gameObject()})
    EXPECT_FALSE(Shown(hidden)) << hidden->name();
  // Background level 2 is the bonus look, next to 0 for a plain stage and 1 for a hard one.
  EXPECT_EQ(start->back.GetLevel(), 2);
  EXPECT_EQ(start->Sk_Character->skeleton().skinName(), "BONUS");
  EXPECT_EQ(start->Sk_GarlandRight->state().GetCurrent(0)->animationName(), "on");
  // With the upgrade button hidden the play button moves to the middle, as it does for the
  // earliest stages.
  EXPECT_EQ(start->Tf_GameStartBtn->localPosition().x, 0);
}

TEST_F(TycoonStartScreen, UpgradeButtonFromStageIndexThreeAndTheStartAnalytics) {
  // The two sides of the boundary: index 2 has no upgrade button and play stands at 0; index 3 has
  // one and play moves to 223 to make room.
  for (int current : {2, 3}) {
    SCOPED_TRACE(current);
    Player(current);
    StageFiles(current, Stage());
    TycoonGameStart* start = Open(current);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(Shown(start->Tf_UpgradeBtn->gameObject()), current >= 3);
    EXPECT_EQ(start->Tf_GameStartBtn->localPosition().x, current >= 3 ? 223 : 0);
    engine::Destroy(start->gameObject());
    game().Step();
  }

  // Without the curtain play is accepted, but no scene loads and nothing is logged.
  Player(4);
  StageFiles(4, Stage());
  TycoonGameStart* start = Open(4);
  // Cleared after the screen has opened, so that any line found later was written by GameStart.
  test::ClearAnalytics();
  start->GameStart();
  EXPECT_TRUE(start->IsGameStart);
  EXPECT_EQ(UserManager::user->gamePlayCurrency, 5) << "the stage, not the screen, takes the energy";
  EXPECT_TRUE(test::AnalyticsLines().empty());
  engine::Destroy(start->gameObject());
  game().Step();

  // With the curtain: the numbered start event only for an unmedalled stage of the first twenty.
  GameLoadingManager::Create(ResolutionController::CreateRoot()->transform());
  // Index 4 without a medal is stage 5 and gets the numbered event. One medal on the same stage
  // drops it, and index 20 is stage 21, past the first twenty.
  struct Logs {
    int stage;
    int medals;
    bool numbered;
  };
  for (const Logs& c : {Logs{4, 0, true}, Logs{4, 1, false}, Logs{20, 0, false}}) {
    // Stage and medals folded into one trace number: 40, 41 and 200.
    SCOPED_TRACE(c.stage * 10 + c.medals);
    // The records must reach past index 20, since the next line indexes the list directly.
    User& user = Player(22);
    user.PlayedStageInfo[c.stage].SubStageIndex = c.medals;
    // Marks the key hint as done. While it is pending, a player past the first section can be
    // shown the treasure box in place of the stage.
    UserManager::ClearTutorial(11);
    StageFiles(c.stage, Stage());
    start = Open(c.stage);
    test::ClearAnalytics();
    start->GameStart();
    const std::string number = engine::Format("{0}", c.stage + 1);
    EXPECT_TRUE(Logged("LogEvent level_start level_number=" + number));
    // D4 pads to four digits, so index 4 gives level_start_0005, while the plain event above
    // carries level_number=5.
    EXPECT_EQ(Logged(engine::Format("LogEvent level_start_{0:D4}", c.stage + 1)), c.numbered);
    EXPECT_FALSE(StaticSetting::IsEnterLiveOpsToGame);
    engine::Destroy(start->gameObject());
    game().Step();
  }
}

TEST_F(TycoonStartScreen, ThreeMedalsShowTheLastStepAndAMissingRecordShowsNothing) {
  User& user = Player(12);
  user.PlayedStageInfo[5].SubStageIndex = 3;
  StageFiles(5, Stage().Reward(1));
  TycoonGameStart* start = Open(5);
  ASSERT_NE(start, nullptr);
  // The step in the title stops at the last one: three medals still read 6-3, not 6-4.
  EXPECT_EQ(Text(start->Text_Title), "Stage 6-3");
  for (TycoonGameStart_Medal* medal : start->medalProgress->medals) {
    // An effect amount of 0 is full colour and 1 is grey. With all three earned no medal is grey,
    // and the key that each step gave is no longer offered.
    EXPECT_EQ(medal->GetComponent<engine::ui::PackedSprite>()->material().GetFloat("_EffectAmount"), 0.0f);
    EXPECT_FALSE(Shown(medal->Go_Key));
  }
  auto* play = start->Tf_GameStartBtn->gameObject()->GetComponent<engine::ui::PackedSprite>();
  // The play button is grey and GameStart refuses, since the stage has no step left. The screen
  // stays open with its one back entry.
  EXPECT_EQ(play->material().GetFloat("_EffectAmount"), 1.0f);
  start->GameStart();
  EXPECT_FALSE(start->IsGameStart);
  EXPECT_EQ(back->Count(), 1);
  engine::Destroy(start->gameObject());
  game().Step();

  // No record: no session flags, an empty view, no play.
  StaticSetting::EnteredStageIndex = 77;
  // Step 0 of stage index 8 gets a file without a record. The 77 set above is a marker: if the
  // screen wrote its session settings in spite of that, the value would change.
  kit.StageFileText(8, 0, "");
  game().ClearLogs();
  start = Open(8);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 77);
  EXPECT_FALSE(Shown(start->Go_GoalandLimitParent));
  EXPECT_FALSE(Shown(start->Go_ItemParent));
  EXPECT_TRUE(game().Logged("stage 9-1 cannot be read"));
  start->GameStart();
  EXPECT_FALSE(start->IsGameStart);
}

TEST_F(TycoonStartScreen, AScreenWithoutItsChildrenNamesThemAndSkipsTheirSteps) {
  Player(10);
  StageFiles(10, Stage().FailColumn(2));
  // The component is put on a fresh object instead of the template, so every child it looks for is
  // missing. Each has to be logged by name and passed over.
  auto* bare = engine::GameObject::Create("TycoonGameStartUI")->AddComponent<TycoonGameStart>();
  game().ClearLogs();
  bare->Initialize(10, false);
  game().Step();
  for (const char* child : {"Text_Title", "Go_Goals", "Item0", "Item2", "medalProgress", "Go_SpecialTreatBtn"})
    EXPECT_TRUE(game().Logged(std::string("template has no ") + child)) << child;
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 10) << "the record's own steps still run";
  // These handlers would use the missing children, so they have to return without touching them.
  // Exit must still take away the back entry, which leaves the count at 0.
  bare->ShowInfo_Goal();
  bare->SpecialTreatButton();
  bare->Exit();
  game().Step();
  EXPECT_EQ(back->Count(), 0);
}

TEST_F(TycoonStartScreen, MedalsShowWhatIsEarnedAndWhatIsLeft) {
  User& user = Player(12);
  user.PlayedStageInfo[6].SubStageIndex = 1;
  // Step 0 is earned, step 1 offers reward 0, shown as candy, and step 2 offers reward 1, shown as
  // a key. The two reward kinds tell apart which step's file each medal was filled from.
  kit.StageFile(6, 0, Stage().Reward(0));
  kit.StageFile(6, 1, Stage().Reward(0));
  kit.StageFile(6, 2, Stage().Reward(1));
  TycoonGameStart* start = Open(6);
  ASSERT_NE(start, nullptr);
  const auto& medals = start->medalProgress->medals;
  auto grey = [](TycoonGameStart_Medal* medal) {
    return medal->GetComponent<engine::ui::PackedSprite>()->material().GetFloat("_EffectAmount");
  };
  EXPECT_EQ(grey(medals[0]), 0.0f);
  EXPECT_FALSE(Shown(medals[0]->Go_Candy) || Shown(medals[0]->Go_CashCurrency) || Shown(medals[0]->Go_Key));
  EXPECT_EQ(grey(medals[1]), 1.0f);
  EXPECT_TRUE(Shown(medals[1]->Go_Candy));
  EXPECT_EQ(grey(medals[2]), 1.0f);
  EXPECT_TRUE(Shown(medals[2]->Go_Key));
  EXPECT_FALSE(Shown(medals[2]->Go_CashCurrency));
  // One medal fills the left gauge; the right one stays at frame 0.
  EXPECT_EQ(start->medalProgress->Ps_Gage_left->frameIndex(), 1);
  EXPECT_EQ(start->medalProgress->Ps_Gage_right->frameIndex(), 0);
  EXPECT_EQ(Text(start->Text_Title), "Stage 7-2");
}

TEST_F(TycoonStartScreen, BubblesHoldOneBackEntryAndClosingTheScreenLeavesNone) {
  Player(10);
  StageFiles(10, Stage().FailColumn(1));
  TycoonGameStart* start = Open(10);
  ASSERT_NE(start, nullptr);
  // The open screen holds one entry of its own, the base for the counts below.
  ASSERT_EQ(back->Count(), 1);
  // The second bubble takes the first one's place: the count goes to 2, not 3, and the target
  // moves to the limit bubble.
  start->ShowInfo_Goal();
  start->ShowInfo_LimitStage();
  EXPECT_EQ(back->Count(), 2) << "one entry for the open bubble, whichever it is";
  EXPECT_EQ(start->Go_GoalInfoTarget, start->Go_Limit_Stage_Info);
  // Bubbles grow and shrink over time, so their scales are read after the animation has had time
  // to finish: 1 for the open one, 0 for the one it replaced.
  game().RunFor(0.3);
  EXPECT_EQ(start->Go_Limit_Stage_Info->transform()->localScale().x, 1.0f);
  EXPECT_EQ(start->Go_Goals_Info->transform()->localScale().x, 0.0f);

  // The back key (past its repeat delay) closes the open bubble and keeps the screen.
  game().RunFor(1);
  game().PressBack();
  game().RunFor(0.2);
  EXPECT_EQ(back->Count(), 1);
  EXPECT_EQ(start->Go_GoalInfoTarget, nullptr);
  EXPECT_EQ(start->Go_Limit_Stage_Info->transform()->localScale().x, 0.0f);
  EXPECT_NE(engine::FindObjectOfType<TycoonGameStart>(), nullptr);

  // Closing the screen with a bubble open takes both entries with it.
  start->ShowInfo_LimitCustomer();
  EXPECT_EQ(back->Count(), 2);
  start->Exit();
  game().Step();
  EXPECT_EQ(engine::FindObjectOfType<TycoonGameStart>(), nullptr);
  EXPECT_EQ(back->Count(), 0);
}

TEST_F(TycoonStartScreen, APulseSwitchedOffAndOnPulsesAgain) {
  Player(10);
  StageFiles(10, Stage());
  TycoonGameStart* start = Open(10);
  ASSERT_NE(start, nullptr);
  // This stage is not hard, so no pulse runs on the slot at opening and the one found below is the
  // test's own.
  engine::Transform* target = start->Tf_Item2EFfect;
  start->SetActivePunchScale("item2", target, true);
  ObjectPunchScale* first = target->gameObject()->GetComponent<ObjectPunchScale>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->defaultSize, 0.1f);
  EXPECT_EQ(first->defaultVibrato, 8);
  EXPECT_EQ(first->playType, PunchScaleType::Endless);
  // Switching on is keyed by name: a second call for a running pulse must not add another
  // component, or two would scale the same object.
  start->SetActivePunchScale("item2", target, true);
  game().Step();
  EXPECT_EQ(target->gameObject()->GetComponents<ObjectPunchScale>().size(), 1u) << "on twice is one pulse";

  // Off and on in the same frame, and again a frame later.
  start->SetActivePunchScale("item2", target, false);
  // Here the old pulse is switched off in the same frame. The check comes after the step, when any
  // removal has gone through, so the new pulse must not go with the old component.
  start->SetActivePunchScale("item2", target, true);
  game().Step();
  EXPECT_TRUE(start->HasPunchScale("item2"));
  EXPECT_EQ(target->gameObject()->GetComponents<ObjectPunchScale>().size(), 1u);
  // The slower order: the pulse is gone a frame after it is switched off, and switching on again
  // has to build a new one.
  start->SetActivePunchScale("item2", target, false);
  game().Step();
  EXPECT_FALSE(start->HasPunchScale("item2"));
  start->SetActivePunchScale("item2", target, true);
  game().Step();
  EXPECT_TRUE(start->HasPunchScale("item2"));
  EXPECT_EQ(target->gameObject()->GetComponents<ObjectPunchScale>().size(), 1u);
}

TEST_F(TycoonStartScreen, PlayNeedsEnergyOrTheBuffAndRefusesOverAnOpenUpgradeScreen) {
  // The second argument is the player's energy, here none.
  Player(10, 0);
  StageFiles(10, Stage());
  TycoonGameStart* start = Open(10);
  ASSERT_NE(start, nullptr);
  start->GameStart();
  game().Step();
  EXPECT_FALSE(start->IsGameStart);
  auto* energy = engine::FindObjectOfType<Popup_BuyEnergy>();
  ASSERT_NE(energy, nullptr);
  EXPECT_EQ(energy->transform()->position().z, -1050);
  game().Press(energy, "Exit");
  game().Step();
  // The energy popup's entry has gone with it, which leaves the screen's own.
  EXPECT_EQ(back->Count(), 1);

  start->GameUpgrade();
  game().Step();
  auto* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>();
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->transform()->position().z, -1030);
  EXPECT_TRUE(upgrade->IsOpenedStartPopup);
  EXPECT_TRUE(camera->IsBlockInput);
  // Energy is given first, so that the open upgrade screen is the one reason left to refuse.
  UserManager::user->gamePlayCurrency = 3;
  start->GameStart();
  EXPECT_FALSE(start->IsGameStart) << "the upgrade screen is open";
  upgrade->Exit();
  game().Step();

  // Energy goes back to 0, so that the buff alone has to carry the play.
  UserManager::user->gamePlayCurrency = 0;
  UserManager::user->SetInfinityGamePlayCurrency(3600);
  start->GameStart();
  EXPECT_TRUE(start->IsGameStart);
  // Accepting play gives up the screen's back entry, so the back key can no longer close it. The
  // calls below show the same for bubbles and Exit.
  EXPECT_EQ(back->Count(), 0);
  // Frozen from now on.
  start->ShowInfo_Goal();
  EXPECT_EQ(back->Count(), 0);
  start->Exit();
  game().Step();
  EXPECT_NE(engine::FindObjectOfType<TycoonGameStart>(), nullptr);
}

}  // namespace
