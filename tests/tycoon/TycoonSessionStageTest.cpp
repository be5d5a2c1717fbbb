// Whole stages through the tycoon kit: each road from entry to result, and the entries that must not
// start a stage.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonCombo.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGamePause.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonItemController.h"
#include "tycoon/chapters/FoodItemController.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"

namespace {

using Kit = test::TycoonSessionKit;

// A timed stage runs its full clock even when the goal is reached early, and only then hands its
// figures to the result.
TEST(TycoonSessionStage, TimedScoreStageFedAtASteadyPaceEndsClearedWithItsTenValues) {
  Kit kit;
  kit.StageFile(11, 0, Kit::Stage().Chapter(1).EndType(0).Limit(60).GoalType(0).Goal(200).Hard(1).Reward(1));
  kit.Player(11);
  ASSERT_TRUE(kit.Enter(11, 0));
  EXPECT_EQ(kit.GoalText(), "0/200");
  // The limit stays blank until the stage starts; only then does the clock show 60.
  EXPECT_EQ(kit.LimitText(), "");
  ASSERT_TRUE(kit.Start());
  EXPECT_EQ(kit.LimitText(), "60");

  // Ten items of 20 gold, 1.5 s apart: two full combos of five.
  for (int i = 0; i < 10; ++i) {
    kit.Deliver(20);
    kit.Run(1.5);
  }
  // Ten deliveries of 20 make 200, and each of the two full combos adds 30, which gives 260. The
  // result later lists the two parts separately as 200 and 60.
  EXPECT_EQ(kit.score()->gold, 260);
  EXPECT_EQ(kit.score()->five_combo_count, 2);
  EXPECT_EQ(kit.GoalText(), "260/200");
  EXPECT_FALSE(kit.Result()) << "reaching the goal does not end the stage early";

  // The deliveries took 15 s, so about 46 s of the clock remain, well inside this wait.
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Result() != nullptr; }, 60));
  const TycoonGameResult& result = *kit.Result();
  EXPECT_TRUE(result.hardMode);
  EXPECT_EQ(result.rewardIndex, 1);
  EXPECT_FALSE(result.bonusMode);
  EXPECT_TRUE(result.successGame);
  EXPECT_EQ(result.mode, TycoonGameMode::ScoreMode);
  EXPECT_FALSE(result.penaltyFail);
  EXPECT_EQ(result.score, 260);
  EXPECT_EQ(result.upgradeCurrency_base, 200);
  EXPECT_EQ(result.upgradeCurrency_combo, 60);
  // Each counted second ends at the first fixed step after a full second: 60 x 1.02 s.
  EXPECT_EQ(result.playTime, 61);
  EXPECT_FALSE(kit.session()->IsGame);
  EXPECT_FALSE(kit.Warning());
}

// The stage is limited by customers instead of time and its goal counts deliveries. It runs
// through the offer twice, once accepted and once refused.
TEST(TycoonSessionStage, CustomerRelayStageMissingItsGoalContinuesOnceThenFails) {
  Kit kit;
  // Customers of two items each.
  kit.StageFile(6, 1, Kit::Stage().Chapter(1).EndType(1).Limit(5).GoalType(2).Goal(10).Sequence(
                                "0~1_2_0_20_0-0~3_4_0_20_0-1~2-0~1_3_0_20_0-0~2_4_0_20_0"));
  kit.Player(6);
  ASSERT_TRUE(kit.Enter(6, 1));
  ASSERT_TRUE(kit.Start());
  EXPECT_EQ(kit.LimitText(), "5");
  // Dashes separate the entries of the sequence, so the string above gives five.
  EXPECT_EQ(kit.spawner()->GameSequence.size(), 5u);

  kit.Deliver(20, false);  // a partial delivery counts one as well
  kit.Deliver(20);
  kit.Deliver(20);
  EXPECT_EQ(kit.GoalText(), "3/10");
  // Four of the five customers leave. That brings the limit down to 1 and switches the warning on,
  // while the stage goes on until the fifth is out.
  kit.CustomersOut(4);
  EXPECT_EQ(kit.LimitText(), "1");
  EXPECT_TRUE(kit.Warning());
  kit.CustomersOut(1);
  ASSERT_TRUE(kit.AllOut());

  TycoonGameRetry* offer = kit.Offer();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->MyType, TycoonRetryType::CustomerOut);
  EXPECT_EQ(offer->mode, TycoonGameMode::RelayMode);
  EXPECT_EQ(offer->failType, TycoonGameFailType::Normal);
  // Three of the ten deliveries were made, so seven are missing. The number of customers a
  // continue brings is worked out from this.
  EXPECT_EQ(offer->remainCount, 7);
  EXPECT_TRUE(kit.session()->IsPause);

  // Taken before the answer, because customers already on the floor must not be counted as part of
  // the continue's run.
  const int onFloor = kit.CustomersInUse();
  ASSERT_TRUE(kit.Answer(true));
  EXPECT_FALSE(kit.session()->IsPause);
  // Seven deliveries missing: four customers of two items.
  EXPECT_EQ(kit.score()->CurrentCustomerCount, 4);
  EXPECT_EQ(kit.LimitText(), "4");
  EXPECT_FALSE(kit.Warning());
  EXPECT_TRUE(kit.spawner()->IsSpawn);
  // The continue's run brings four: those already sent in and those still to come.
  EXPECT_EQ(kit.spawner()->CreateCustomerCount + kit.CustomersInUse() - onFloor, 4);

  // This is the fourth delivery in total. It leaves six missing at the second offer, since the
  // count goes on across a continue.
  kit.Deliver(20);
  kit.CustomersOut(4);
  ASSERT_TRUE(kit.AllOut()) << "the continue hands the all-out callback over again";
  ASSERT_TRUE(kit.Offer());
  EXPECT_EQ(kit.Offer()->remainCount, 6);
  ASSERT_TRUE(kit.Answer(false));

  ASSERT_TRUE(kit.Result());
  EXPECT_FALSE(kit.Result()->successGame);
  // Missing the goal is not a penalty; that flag is kept for a broken fail condition.
  EXPECT_FALSE(kit.Result()->penaltyFail);
  EXPECT_EQ(kit.Result()->mode, TycoonGameMode::RelayMode);
  // In this mode the score is the number of deliveries, four, and not the gold they brought.
  EXPECT_EQ(kit.Result()->score, 4);
  EXPECT_FALSE(kit.session()->IsPause);
  EXPECT_FALSE(kit.session()->IsGame);
}

TEST(TycoonSessionStage, MissedGoalWithoutAContinueBoosterEndsFailedWithoutAnOffer) {
  Kit kit;
  kit.StageFile(2, 0, Kit::Stage().Chapter(1).EndType(0).Limit(3).GoalType(0).Goal(100));
  kit.Player(2);
  ASSERT_TRUE(kit.Enter(2, 0));
  ASSERT_TRUE(kit.Start());
  // One delivery of 20 against a goal of 100 leaves the stage clearly short when its 3 s run out.
  kit.Deliver(20);
  // The stage must go straight to its result. An open offer would hold it up, and this wait would
  // then time out.
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Result() != nullptr; }, 5));
  EXPECT_FALSE(kit.Offer());
  EXPECT_FALSE(kit.Result()->successGame);
  EXPECT_EQ(kit.Result()->score, 20);
}

// The goal of 1000 is far out of reach on purpose: the stage earns only 80 and must still count as
// a success.
TEST(TycoonSessionStage, BonusStageIsAlwaysClearedWithTheComboHiddenAndUnfed) {
  Kit kit;
  kit.StageFile(30, 0, Kit::Stage().Chapter(1).EndType(0).Limit(10).GoalType(0).Goal(1000).Bonus(1));
  kit.Player(30);
  ASSERT_TRUE(kit.Enter(30, 0, Kit::EnterOptions().Bonus(true)));
  // Entering a bonus stage switches this booster flag on by itself; the test never sets it.
  EXPECT_TRUE(TycoonGameInformation::IsUseImmediatelyCreateItem);
  EXPECT_EQ(kit.session()->Background->triggerHistory().back(), "night");
  EXPECT_FALSE(kit.combo()->gameObject()->activeSelf());
  EXPECT_EQ(kit.combo()->transform()->localPosition().x, -161);
  EXPECT_EQ(kit.BonusText(), "x0");
  // A bonus stage shows its own score text in place of the usual goal text, so exactly one of the
  // two may be visible.
  EXPECT_TRUE(kit.harness().IsShown("TycoonGame/UIRoot/GoalPanel/Tf_Pivot/Text_BonusMode_Clear"));
  EXPECT_FALSE(kit.harness().IsShown("TycoonGame/UIRoot/GoalPanel/Tf_Pivot/Text_Clear"));
  ASSERT_TRUE(kit.Start());

  // Deliveries half a second apart would normally build a combo. Here the text shows the plain
  // sum, 3 x 20 = 60, and the combo stays at 0.
  for (int i = 0; i < 3; ++i) {
    kit.Deliver(20);
    kit.Run(0.5);
  }
  EXPECT_EQ(kit.BonusText(), "x60");
  kit.Deliver(20);
  // Exactly one tween is expected, so the punches of the earlier deliveries must be over and must
  // not pile up on the text.
  EXPECT_EQ(engine::Tweens::Count(kit.score()->Text_BonusMode_Clear->transform()), 1) << "each score punches the text";
  kit.Run(0.3);
  // After the punch the scale must be exactly 1 again, or repeated scores would slowly change the
  // size of the text.
  EXPECT_EQ(kit.score()->Text_BonusMode_Clear->transform()->localScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(kit.combo()->combo, 0);
  EXPECT_EQ(kit.score()->gold_combo, 0);
  EXPECT_TRUE(kit.Tutorial() == std::nullopt) << "bonus stages pick no tutorial";

  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Result() != nullptr; }, 15));
  EXPECT_TRUE(kit.Result()->successGame);
  EXPECT_TRUE(kit.Result()->bonusMode);
  EXPECT_EQ(kit.Result()->score, 80);
  EXPECT_EQ(kit.Result()->upgradeCurrency_combo, 0);
}

// Entry fails in both cases, but a session object still exists. It must refuse to start, lead back
// to the house and cost the player nothing.
TEST(TycoonSessionStage, AMissingOrShortStageFileDoesNotStartAndGoesBackToTheHouse) {
  struct Case {
    const char* name;
    int stage;
    std::optional<std::string> text;
    const char* error;
  };
  // File names count from 1, so stage 300 with sub-stage 0 looks for 301-1. The short text has
  // only 11 fields between its bars.
  const Case cases[] = {
      {"missing", 300, std::nullopt, "TextAssets/TycoonGameData/301-1 is missing"},
      {"short", 7, "8|1|1|0|60|0|100|0|0~1_0_0_20_0|0|0+000000000000000",
       "TextAssets/TycoonGameData/8-1 has 11 of 12 columns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kit kit;
    // With no text given, no file is written at all, which makes the missing case.
    if (c.text) kit.StageFileText(c.stage, 0, *c.text);
    User& user = kit.Player(7);
    // Read before the attempt, so that the check at the end can show that a failed entry takes no
    // energy.
    const auto energy = user.gamePlayCurrency;
    EXPECT_FALSE(kit.Enter(c.stage, 0));
    EXPECT_TRUE(kit.harness().Logged(c.error));
    ASSERT_TRUE(kit.session());
    // GameStart is called by hand to show that even a direct call cannot start a stage whose file
    // did not load.
    kit.session()->GameStart();
    EXPECT_FALSE(kit.session()->IsGame);
    ASSERT_TRUE(kit.harness().RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 2));
    EXPECT_FALSE(kit.Result());
    EXPECT_EQ(user.gamePlayCurrency, energy);
  }
}

TEST(TycoonSessionStage, ANumberColumnThatDoesNotReadCountsAsZeroWithALineNamingTheFile) {
  Kit kit;
  // The seventh field holds the letter O between its digits. Counted from 0 this is column 6, the
  // goal, so the goal becomes 0 while the other columns are still used and entry succeeds.
  kit.StageFileText(3, 0, "4|1|1|0|60|0|1O0|0|0~1_0_0_20_0|0|0|0+000000000000000");
  kit.Player(3);
  ASSERT_TRUE(kit.Enter(3, 0));
  EXPECT_TRUE(kit.harness().Logged("column 6 of the stage file TextAssets/TycoonGameData/4-1"));
  EXPECT_EQ(kit.session()->GoalValue(), 0);
  EXPECT_EQ(kit.GoalText(), "0/0");
}

TEST(TycoonSessionStage, EveryShippedDescriptionBuildsItsChapterSceneWithoutAWarning) {
  for (int chapter = 0; chapter < 6; ++chapter) {
    SCOPED_TRACE(chapter);
    Kit kit;
    kit.StageFile(0, 0, Kit::Stage().Chapter(chapter));
    kit.Player();
    // Clearing the log here drops the lines of the kit's own set-up, so only those written during
    // entry are judged.
    kit.harness().ClearLogs();
    ASSERT_TRUE(kit.Enter(0, 0));
    // Any line above the plain log level fails the test with its own text, and the loop goes on so
    // that one run lists them all.
    for (const auto& line : kit.harness().Logs())
      if (line.type != engine::LogType::Log) ADD_FAILURE() << line.text;
    // The scene numbers jump from 6 to 9, so they cannot be worked out from the chapter and are
    // looked up instead.
    constexpr int kScenes[] = {4, 5, 6, 9, 10, 11};
    EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), kScenes[chapter]);
    TycoonGameManager& session = *kit.session();
    ASSERT_TRUE(session.controller);
    EXPECT_EQ(session.controller->gameObject()->name(), "ItemController");
    EXPECT_EQ(session.controller->ReadyMask, engine::Layers::Mask(engine::Layers::TycoonReady));
    EXPECT_EQ(session.controller->CompleteMask, engine::Layers::Mask(engine::Layers::TycoonComplete));
    EXPECT_EQ(session.controller->myCam, engine::Camera::main());
    EXPECT_EQ(kit.combo()->Go_ComboBarItems.size(), 4u);
    EXPECT_EQ(kit.spawner()->destinationPos.size(), 3u);
    EXPECT_TRUE(session.Background && session.Ps_PauseBtnImg && kit.score()->Text_Clear && kit.score()->Tf_CashIcon);
    // Receivers are numbered from 0, so Receiver2 is the last of the three that match the three
    // destinations.
    EXPECT_TRUE(kit.harness().Find("TycoonGame/Receivers/Receiver2"));
  }
}

TEST(TycoonSessionStage, AMalformedOrMissingDescriptionLeavesASceneWithoutSession) {
  Kit kit;
  kit.StageFile(0, 0, Kit::Stage().Chapter(1));
  kit.Player();
  // The text breaks off after the first key. The scene itself still loads, with build index 5, but
  // no session is built in it.
  EXPECT_FALSE(kit.Enter(0, 0, Kit::EnterOptions().Description("{\"gameType\": ")));
  EXPECT_TRUE(kit.harness().Logged("Scenes/Tycoon/CookGame is malformed"));
  EXPECT_FALSE(kit.session());
  EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 5);
}

TEST(TycoonSessionStage, UnknownKeysAreSkippedWithOneLineEach) {
  Kit kit;
  kit.StageFile(0, 0, Kit::Stage().Chapter(1));
  kit.Player();
  // This has one key nobody knows and one known key with a value below its minimum. Each is
  // reported in its own way and neither stops the entry.
  ASSERT_TRUE(kit.Enter(0, 0, Kit::EnterOptions().Description(R"({"gameType": "CookGame", "sparkles": 3,
      "controller": {"class": "FoodItemController"}, "customerSlots": 1})")));
  EXPECT_TRUE(kit.harness().Logged("unknown key \"sparkles\" is skipped"));
  EXPECT_TRUE(kit.harness().Logged("\"customerSlots\" must be a number of at least 2"));
  EXPECT_TRUE(dynamic_cast<FoodItemController*>(kit.session()->controller));
  // The refused value of 1 is not applied; the scene still gets three places for customers.
  EXPECT_EQ(kit.spawner()->destinationPos.size(), 3u);
  ASSERT_TRUE(kit.Start()) << "a scene without a panel or combo still plays";
  kit.Deliver(20);
  // Scoring must work without the display objects, since this description gives the scene none of
  // them.
  EXPECT_EQ(kit.score()->gold, 20);
}

TEST(TycoonSessionStage, ATapOnThePauseButtonOpensThePausePanel) {
  Kit kit;
  kit.StageFile(5, 0, Kit::Stage().Chapter(1));
  // Stage 5 is past the point where pausing becomes allowed; an earlier player's tap would not
  // pause the game.
  kit.Player(5);
  ASSERT_TRUE(kit.Enter(5, 0));
  ASSERT_TRUE(kit.Start());
  ASSERT_TRUE(kit.Tap("TycoonGame/UIRoot/Btn_Pause"));
  // One step passes between the tap and the check, giving the panel time to appear.
  kit.harness().Step();
  EXPECT_TRUE(kit.harness().FindComponent<TycoonGamePause>());
  EXPECT_TRUE(kit.session()->IsPause);
}

TEST(TycoonSessionStage, StartSendsTheScreenViewAndTheLevelsProgressAndFirstEntryOnce) {
  Kit kit;
  kit.StageFile(11, 0, Kit::Stage().Chapter(1));
  kit.StageFile(11, 2, Kit::Stage().Chapter(1));
  kit.Player(11);
  ASSERT_TRUE(kit.Enter(11, 0));
  // Index 11 is written as 0012 and sub-stage 0 as the letter A with the number 1. Entering alone
  // sends these lines, as the kit's Start is not called in this test.
  EXPECT_EQ(test::AnalyticsLines(), (std::vector<std::string>{"LogEvent screenview_ingame", "Progression start A0012-1",
                                                             "Design FirstTimeSubLevel:A0012-1"}));
  // The lines add up over time, so they are cleared before each further entry to see only what
  // that entry sends.
  test::ClearAnalytics();
  ASSERT_TRUE(kit.Enter(11, 0));
  EXPECT_EQ(test::AnalyticsLines(), (std::vector<std::string>{"LogEvent screenview_ingame", "Progression start A0012-1"}));
  test::ClearAnalytics();
  ASSERT_TRUE(kit.Enter(11, 2));
  // Sub-stage 2 becomes the letter C with the number 3. It sends no first-entry line, although
  // this is the first time it is entered here.
  EXPECT_EQ(test::AnalyticsLines(), (std::vector<std::string>{"LogEvent screenview_ingame", "Progression start C0012-3"}));
}

}  // namespace
