// The session's set-up rules: the tutorial pick, the stations each chapter opens, the pause rule and
// the live-ops failure condition.
#include <gtest/gtest.h>

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/PackedSprite.h"
#include "shell/StaticSetting.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/AbsorbingEffect.h"
#include "tycoon/Effect_Goal.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameGuideManager.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonItemController.h"
#include "tycoon/TycoonTest.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"

namespace {

using Kit = test::TycoonSessionKit;

// One kit serves all the cases. Each case writes its stage file, enters, starts and then reads the
// pick, so a pick left over from the case before would show up as a mismatch.
TEST(TycoonSessionSetUp, TheTutorialPickFollowsTheSubStageTheConditionAndTheStageTable) {
  struct Case {
    int stage;
    int sub;
    int goalType;
    int failColumn;
    // Empty means that no tutorial may be picked, which is a different outcome from a pick whose
    // second value is 0.
    std::optional<std::pair<int, float>> pick;
  };
  // Sub-stage 0 goes by the stage number: stage 12 picks nothing although it has a goal type and a
  // fail column of 1. In the later sub-stages of stage 40 a fail column wins over the goal type:
  // goal type 2 alone gives 25, but with fail column 2 it gives 27. With neither set, nothing is
  // picked.
  const Case cases[] = {
      {0, 0, 0, 0, std::pair{1, 0.0f}},   {1, 0, 0, 0, std::pair{2, 3.0f}},     {3, 0, 0, 0, std::pair{8, 4.0f}},
      {9, 0, 0, 0, std::nullopt},         {12, 0, 1, 1, std::nullopt},          {14, 0, 0, 0, std::nullopt},
      {145, 0, 0, 0, std::pair{66, 0.0f}}, {163, 0, 0, 0, std::pair{69, 3.0f}}, {224, 0, 0, 0, std::pair{74, 0.0f}},
      {40, 1, 1, 0, std::pair{9, 0.0f}},  {40, 2, 2, 0, std::pair{25, 0.0f}},   {40, 1, 0, 0, std::nullopt},
      {40, 1, 1, 1, std::pair{26, 0.0f}}, {40, 1, 2, 2, std::pair{27, 0.0f}},   {40, 2, 0, 3, std::pair{28, 0.0f}},
  };
  Kit kit;
  // The player's current stage lies above the highest stage in the table, 224, so one player
  // serves every case.
  kit.Player(239);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + "-" + std::to_string(c.sub));
    kit.StageFile(c.stage, c.sub, Kit::Stage().Chapter(1).GoalType(c.goalType).FailColumn(c.failColumn));
    ASSERT_TRUE(kit.Enter(c.stage, c.sub));
    ASSERT_TRUE(kit.Start());
    EXPECT_EQ(kit.Tutorial(), c.pick);
  }
}

// The stage entered has index 4, which is stage number 5. A station that opens at 10 must
// therefore be closed, and one that opens at 3 must be open.
TEST(TycoonSessionSetUp, EachChapterOpensItsStationsFromTheOpenLevelTable) {
  struct Case {
    int chapter;
    const char* opensLater;  // opens at stage number 10 (index 9)
    const char* opensNow;    // opens at stage number 3
    std::size_t count;
    std::size_t laterAt;
  };
  // The last two numbers are how many station flags the chapter has and which of them stays
  // closed. Chapter 0, for example, expects four flags with only index 1 false.
  const Case cases[] = {
      {0, "REPAIR_nail", "REPAIR_paint", 4, 1},        {1, "COOK_carrot", "COOK_meat", 6, 3},
      {2, "PLANT_small_flowerpot", "PLANT_color1", 11, 10}, {3, "DESSERT_ICE", "DESSERT_waffle", 6, 4},
      {4, "SEAFOOD_sauce1", "SEAFOOD_main1", 11, 6},   {5, "GARDENPARTY_cake", "GARDENPARTY_chicken", 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    // A new kit for each chapter keeps the table and session of one chapter out of the next.
    Kit kit;
    kit.Table("OpenLevel", std::string(c.opensLater) + ",10,20,30,40,50\n" + c.opensNow + ",3,0,0,0,0");
    kit.StageFile(4, 0, Kit::Stage().Chapter(c.chapter));
    kit.Player(4);
    ASSERT_TRUE(kit.Enter(4, 0));
    std::vector<bool> expected(c.count, true);  // stations the table does not name are open
    expected[c.laterAt] = false;
    // Comparing the whole list checks the number of flags too, and it covers the station that
    // opens at 3 without naming its position.
    EXPECT_EQ(kit.session()->controller->stationFlags, expected);
  }
}

// What counts is the player's current stage, not the stage being played: a player at stage 3 may
// pause while replaying stage 0, but a player at stage 2 may not pause in stage 2 unless it is a
// live-ops game.
TEST(TycoonSessionSetUp, PausingIsAllowedFromTheCurrentStageThreeOrInLiveOps) {
  struct Case {
    int currentStage;
    int played;
    bool liveOps;
    bool usable;
  };
  const Case cases[] = {{2, 2, false, false}, {3, 0, false, true}, {2, 0, true, true}, {10, 9, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.currentStage) + (c.liveOps ? " live-ops" : ""));
    Kit kit;
    // The stage brings its own fail condition, so the live-ops case has no need to draw one.
    kit.StageFile(c.played, 0, Kit::Stage().Chapter(1).FailColumn(1));
    kit.Player(c.currentStage);
    ASSERT_TRUE(kit.Enter(c.played, 0, Kit::EnterOptions().LiveOps(c.liveOps)));
    EXPECT_EQ(kit.session()->IsUsablePause, c.usable);
    // The button shows the rule as well: its effect amount is 1 while pausing is refused and 0
    // while it is allowed.
    EXPECT_FLOAT_EQ(kit.session()->Ps_PauseBtnImg->material().GetFloat("_EffectAmount"), c.usable ? 0 : 1);
    ASSERT_TRUE(kit.Start());
    // Pause is called in every case. Where pausing is not allowed, the call must leave IsPause
    // false.
    kit.session()->Pause();
    EXPECT_EQ(kit.session()->IsPause, c.usable);
  }
}

TEST(TycoonSessionSetUp, TheHarnessPlaysItsOwnStageWithPausingOff) {
  Kit kit;
  kit.StageFile(6, 1, Kit::Stage().Chapter(1));
  // At stage 20 this player could normally pause, so the refusal checked below comes from the
  // harness and not from the player's progress.
  kit.Player(20);
  auto* harness = engine::GameObject::Create("TycoonTest")->AddComponent<TycoonTest>();
  // The harness counts stages and sub-stages from 1. Its 7 and 2 become index 6 and sub-index 1,
  // the stage file written above.
  harness->TestStage = 7;
  harness->TestSubStage = 2;
  // The kit neither enters nor starts this stage; the harness does both. The session pointer is
  // tested first because there may be no session yet in the early steps.
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.session() && kit.session()->IsGame; }, 3));
  EXPECT_EQ(kit.session()->StageIndex, 6);
  EXPECT_EQ(kit.session()->StageSubIndex, 1);
  EXPECT_FALSE(kit.session()->IsUsablePause);
  kit.session()->GuideOn(TycoonObjectType::COOK_meat, 0);
  EXPECT_FALSE(kit.session()->guideManager->IsOn) << "no guide under the harness";
  // Without an explicit limit the clock starts at 60, and each counted second takes about 1.02 s,
  // so the stage needs roughly 61.2 s to run out.
  kit.Run(62);
  ASSERT_TRUE(kit.Offer()) << "the goal was missed";
  EXPECT_FALSE(kit.session()->IsPause) << "without pausing the stage runs on under the offer";
  ASSERT_TRUE(kit.Answer(false));
  EXPECT_FALSE(kit.session()->IsGame);
  EXPECT_FALSE(kit.Result()) << "a harness stage ends without a result";
  // This object was created by the test itself and not through the kit, so the test also removes
  // it.
  engine::Destroy(harness->gameObject());
}

TEST(TycoonSessionSetUp, ASecondStartTheGuideAndTheGoalFlightsFollowTheirRules) {
  Kit kit;
  kit.StageFile(0, 0, Kit::Stage().Chapter(1));
  kit.Player(0);
  ASSERT_TRUE(kit.Enter(0, 0));
  TycoonGameGuideManager& guide = *kit.session()->guideManager;
  ASSERT_TRUE(guide.guideObject);
  EXPECT_FALSE(guide.guideObject->activeSelf()) << "set up hidden";
  ASSERT_TRUE(kit.Start());
  // At 1.02 s per counted second, 2.1 s takes two off the clock, from 60 to 58. A restart by the
  // second GameStart would put it back to 60 and could file a second tutorial request.
  kit.Run(2.1);
  kit.session()->GameStart();
  EXPECT_EQ(TycoonGameTutorialManager::Instance()->requests.size(), 1u);
  EXPECT_EQ(kit.score()->ClockTime, 58) << "the clock was not restarted";

  kit.session()->GuideOn(TycoonObjectType::COOK_meat, 2);
  EXPECT_TRUE(guide.IsOn);
  EXPECT_TRUE(guide.guideObject->activeSelf());
  kit.session()->GuideOff();
  EXPECT_FALSE(guide.IsOn);
  EXPECT_FALSE(guide.guideObject->activeSelf());

  // Collects the goal effects now in flight, in the order of the manager's list. No time passes
  // between the calls below, so flights that have started are still counted.
  auto busy = [&] {
    std::vector<Effect_Goal*> flying;
    for (Effect_Goal* goal : kit.session()->effectManager->goalEffectList)
      if (goal->IsAnimation) flying.push_back(goal);
    return flying;
  };
  kit.session()->PlayGoalEffect(TycoonGameMode::LikeMode, {1, 2, 3}, {4, 5, 6}, false);
  EXPECT_TRUE(busy().empty()) << "a happy customer only flies once the order is complete";
  kit.session()->PlayGoalEffect(TycoonGameMode::LikeMode, {1, 2, 3}, {4, 5, 6}, true);
  // The relay flight starts even though the last argument is false, which makes two flights
  // together with the completed happy customer.
  kit.session()->PlayGoalEffect(TycoonGameMode::RelayMode, {1, 2, 3}, {4, 5, 6}, false);
  EXPECT_EQ(busy().size(), 2u);
  kit.Deliver(20);
  ASSERT_EQ(busy().size(), 3u);
  const engine::Vec3 end = busy().back()->effect->Tf_End->position();
  const engine::Vec3 icon = kit.score()->Ps_ClearIcon->transform()->position();
  // Only x and y are compared, so the two may lie at different depths.
  EXPECT_EQ((engine::Vec2{end.x, end.y}), (engine::Vec2{icon.x, icon.y})) << "a delivery flies to the goal icon";
}

TEST(TycoonSessionSetUp, ALiveOpsStageTakesTheStoredFailTypeOnceElseDrawsOne) {
  struct Stored {
    int value;
    TycoonGameFailType type;
  };
  // The stored number is used as it stands: these stages belong to the plant chapter, where Drop
  // is not among the drawn conditions, yet a stored 1 still gives Drop.
  for (const Stored& stored : {Stored{0, TycoonGameFailType::Leave}, Stored{1, TycoonGameFailType::Drop},
                               Stored{2, TycoonGameFailType::Broken}}) {
    SCOPED_TRACE(stored.value);
    Kit kit;
    kit.StageFile(30, 0, Kit::Stage().Chapter(2));
    kit.Player(40);
    engine::CheckedPrefs::SetInt("_IDTOFTOLVARO", stored.value);
    ASSERT_TRUE(kit.Enter(30, 0, Kit::EnterOptions().LiveOps(true)));
    EXPECT_EQ(kit.session()->FailType, stored.type);
    // Reading the value uses it up, so a later live-ops stage would have to draw its own.
    EXPECT_FALSE(engine::CheckedPrefs::HasKey("_IDTOFTOLVARO"));
    EXPECT_EQ(kit.session()->uiManager->Ps_FailIcon->currentAnimation(), static_cast<int>(stored.type))
        << "the fail-condition icon shows the drawn condition";
  }

  // Drawn: Broken, Leave and (outside the plant chapter) Drop, in that order of the draw.
  struct Draw {
    int chapter;
    int scripted;
    TycoonGameFailType type;
  };
  // The same scripted number can end differently by chapter: 2 gives Drop in chapter 1 but Leave
  // in chapter 2, where Drop is left out.
  const Draw draws[] = {{1, 0, TycoonGameFailType::Broken}, {1, 1, TycoonGameFailType::Leave},
                        {1, 2, TycoonGameFailType::Drop},   {2, 0, TycoonGameFailType::Broken},
                        {2, 2, TycoonGameFailType::Leave}};
  for (const Draw& draw : draws) {
    SCOPED_TRACE(std::to_string(draw.chapter) + " " + std::to_string(draw.scripted));
    Kit kit;
    kit.StageFile(30, 0, Kit::Stage().Chapter(draw.chapter));
    kit.Player(40);
    // The number has to be scripted before Enter, because the draw happens during entry.
    engine::Random::ScriptInts({draw.scripted});
    ASSERT_TRUE(kit.Enter(30, 0, Kit::EnterOptions().LiveOps(true)));
    EXPECT_EQ(kit.session()->FailType, draw.type);
  }

  // A stage with a condition of its own keeps it, live-ops or not.
  Kit kit;
  kit.StageFile(30, 0, Kit::Stage().Chapter(1).FailColumn(3));
  kit.Player(40);
  // A stored 0 would mean Leave. The session still reports Broken from the file's fail column 3,
  // and the stored value stays unspent.
  engine::CheckedPrefs::SetInt("_IDTOFTOLVARO", 0);
  ASSERT_TRUE(kit.Enter(30, 0, Kit::EnterOptions().LiveOps(true)));
  EXPECT_EQ(kit.session()->FailType, TycoonGameFailType::Broken);
  EXPECT_TRUE(engine::CheckedPrefs::HasKey("_IDTOFTOLVARO"));
}

}  // namespace
