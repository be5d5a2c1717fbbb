// Whole stages that fail, continue and end, played through the tycoon kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/StaticSetting.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonGameFail.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"

namespace {

using Kit = test::TycoonSessionKit;

// Starting well above zero lets a single charge show as 4 and a wrongly repeated one as 3.
constexpr int kEnergy = 5;

// A cooking stage limited to `customers` customers that fails when one leaves unserved; its first two
// customers come together and wait `patience` seconds.
Kit::Stage LeaveStage(int customers, int patience) {
  // With a patience of 4 the entry reads 0~1_0_0_4_0. It is used twice below, which gives the two
  // customers who arrive together.
  const std::string entry = "0~1_0_0_" + std::to_string(patience) + "_0";
  // The goal of 1000 is out of reach, so the stage cannot be cleared by accident before a customer
  // leaves.
  return Kit::Stage().Chapter(1).EndType(1).Limit(customers).Goal(1000).FailColumn(1).Sequence(
      entry + "-" + entry + "-1~3000");
}

// The energy is set after the kit has made the player, and the reference lets a test change the
// same user further.
User& PlayerWithEnergy(Kit& kit, int currentStage) {
  User& user = kit.Player(currentStage);
  user.gamePlayCurrency = kEnergy;
  return user;
}

// Counting the objects reveals a second result or offer, which a single pointer from the kit would
// hide.
int Results() { return static_cast<int>(engine::FindObjectsOfType<TycoonGameResult>().size()); }
int Offers() { return static_cast<int>(engine::FindObjectsOfType<TycoonGameRetry>().size()); }

// The boosters the stage spent, in the order it spent them.
std::vector<std::string> SpentBoosters() {
  std::vector<std::string> spent;
  // The prefix is 18 characters long, so the name starts at position 18 and runs to the next
  // colon. If no colon follows, the rest of the line is taken.
  for (const std::string& line : test::AnalyticsLines())
    if (line.rfind("Design UseBooster:", 0) == 0) spent.push_back(line.substr(18, line.find(':', 18) - 18));
  return spent;
}

// Goes through the running session, so it may only be called after a stage has been entered.
TycoonGameFail& Spotlight(Kit& kit) { return *kit.session()->uiManager->_tycoonFail; }

TEST(TycoonStageEndFailure, TwoLeaversShowOneSpotlightAndOneOfferAndAContinueGivesBothBack) {
  Kit kit;
  kit.StageFile(6, 0, LeaveStage(8, 4));
  // Pausing is not allowed before stage 3: the second customer runs out under the first's spotlight.
  User& user = PlayerWithEnergy(kit, 1);
  // One of each booster is owned and marked as in use before entry, so that the end of the stage
  // has something to spend and to reset.
  user.item_NotBreak_count = 1;
  user.item_ImmediatelyCreate_count = 1;
  TycoonGameInformation::IsUseBrokenImmunityItem = true;
  TycoonGameInformation::IsUseImmediatelyCreateItem = true;
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_TRUE(kit.Start());
  ASSERT_FALSE(kit.session()->IsUsablePause);

  // The limit leaves room for the customers to walk in and then wait out their 4 s.
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.session()->IsFailFlag; }, 15));
  TycoonGameFail& spotlight = Spotlight(kit);
  EXPECT_TRUE(spotlight.IsShown());
  EXPECT_EQ(spotlight.Text_Note->text(), Localization::Get("TycoonFailAlert0"));
  // Guards against the text being just the key, which the comparison above alone could let
  // through.
  EXPECT_NE(spotlight.Text_Note->text(), "TycoonFailAlert0");
  // Over the customer who ran out (the least patient one), below the middle.
  const Tycoon_Receiver* leaver = nullptr;
  // Finds the occupied slot with the lowest wait bar; the spotlight has to be centred over that
  // customer.
  for (int i = 0; i < kit.SlotCount(); ++i)
    if (kit.Customer(i).inUse && (!leaver || kit.Slot(i)->PgBar_Wait.Value() < leaver->PgBar_Wait.Value()))
      leaver = kit.Slot(i);
  ASSERT_TRUE(leaver);
  EXPECT_FLOAT_EQ(spotlight.MaskCircle->position().x, leaver->transform()->position().x);
  EXPECT_LT(spotlight.Go_MessageBox->transform()->position().y, 0);

  // This wait and the short one after it enclose the 3 s: the spotlight is still up after 2.9 s,
  // and the offer must follow within another 0.3 s.
  kit.Run(2.9);
  EXPECT_TRUE(spotlight.IsShown()) << "the spotlight stays 3 s";
  EXPECT_EQ(kit.session()->leaveCustomerCounter, 2) << "the second leaver is counted under the first's spotlight";
  EXPECT_EQ(Offers(), 0);
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Offer() != nullptr; }, 0.3));
  EXPECT_FALSE(spotlight.IsShown());
  EXPECT_EQ(kit.Offer()->MyType, TycoonRetryType::Penalty);
  EXPECT_EQ(kit.Offer()->failType, TycoonGameFailType::Leave);
  // One more second gives a second offer, raised for the other leaver, the chance to show itself.
  kit.Run(1);
  EXPECT_EQ(Offers(), 1) << "one offer for both";

  // Both the count and the list of waiting customers are taken before the answer, since the
  // continue changes them. Customers still walking in are left out because they are not waiting
  // yet.
  const int before = kit.score()->CurrentCustomerCount;
  std::vector<Tycoon_Receiver*> waiting;
  for (int i = 0; i < kit.SlotCount(); ++i)
    if (kit.Customer(i).inUse && !kit.Customer(i).walking) waiting.push_back(kit.Slot(i));
  // Without this check the loop over the waiting customers could pass without testing anyone.
  ASSERT_FALSE(waiting.empty());
  ASSERT_TRUE(kit.Answer(true));
  // The two leavers counted under the spotlight are both given back, and their counter returns to
  // 0 so that the stage can fail again later.
  EXPECT_EQ(kit.score()->CurrentCustomerCount, before + 2);
  EXPECT_EQ(kit.session()->leaveCustomerCounter, 0);
  // The pause is kept short, so that a refilled bar has hardly dropped and must still be above
  // 0.9.
  kit.Run(0.2);
  for (const Tycoon_Receiver* slot : waiting) {
    EXPECT_FLOAT_EQ(slot->waitSpeedRate, 0.7f) << "every waiting customer is cured and waits more slowly";
    EXPECT_GT(slot->PgBar_Wait.Value(), 0.9f);
  }

  kit.Deliver(30);

  // The next customer to run out is refused its continue: the stage ends once, by the penalty.
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Offer() != nullptr; }, 30));
  // Cleared just before the refusal, so the boosters found below were reported at the end of the
  // stage and not at its start.
  test::ClearAnalytics();
  ASSERT_TRUE(kit.Answer(false));
  kit.Run(1);
  ASSERT_EQ(Results(), 1);
  const TycoonGameResult& result = *kit.Result();
  const TycoonGameScoreManager& score = *kit.score();
  EXPECT_FALSE(result.hardMode);
  EXPECT_EQ(result.rewardIndex, 0);
  EXPECT_FALSE(result.bonusMode);
  EXPECT_FALSE(result.successGame);
  EXPECT_EQ(result.mode, TycoonGameMode::ScoreMode);
  EXPECT_TRUE(result.penaltyFail);
  EXPECT_EQ(result.score, 30);
  EXPECT_EQ(result.upgradeCurrency_base, score.gold_base);
  // Keeps the comparison above from passing merely because both values are 0.
  EXPECT_GT(score.gold_base, 0);
  EXPECT_EQ(result.upgradeCurrency_combo, score.gold_combo);
  EXPECT_GT(result.playTime, 10);
  EXPECT_EQ(UserManager::user->gamePlayCurrency, kEnergy - 1);
  EXPECT_EQ(SpentBoosters(), (std::vector<std::string>{"PreventItemDestroy", "InstantComplete"}));
  EXPECT_EQ(user.item_NotBreak_count, 0);
  EXPECT_FALSE(TycoonGameInformation::IsUseBrokenImmunityItem);
  EXPECT_FALSE(TycoonGameInformation::IsUseImmediatelyCreateItem);
  EXPECT_FALSE(kit.session()->IsGame);
}

// Uses the same kind of stage that fails elsewhere, with a patience of only 2 s. After 8 s no
// leaver may have been counted and no offer raised.
TEST(TycoonStageEndFailure, BonusModeNeverFails) {
  Kit kit;
  kit.StageFile(6, 0, LeaveStage(8, 2));
  PlayerWithEnergy(kit, 6);
  ASSERT_TRUE(kit.Enter(6, 0, Kit::EnterOptions().Bonus(true)));
  ASSERT_TRUE(kit.Start());
  kit.Run(8);
  EXPECT_EQ(kit.session()->leaveCustomerCounter, 0);
  EXPECT_FALSE(kit.session()->IsFailFlag);
  EXPECT_FALSE(Spotlight(kit).IsShown());
  EXPECT_EQ(Offers(), 0);
  EXPECT_FALSE(kit.session()->uiManager->Go_FailIcon->activeSelf()) << "no fail-condition icon in bonus mode";
}

// The clock runs out while the penalty offer of a stage that may not pause is open.
TEST(TycoonStageEndDoubleEnd, TheClockEndingUnderAnOpenOfferEndsTheStageOnce) {
  Kit kit;
  // The customer gives up after 3 s and the clock stops at 12, so the offer is already open when
  // the time runs out.
  kit.StageFile(0, 0, Kit::Stage().Chapter(1).Limit(12).Goal(1000).FailColumn(1).Sequence("0~1_0_0_3_0-1~3000"));
  PlayerWithEnergy(kit, 0);
  ASSERT_TRUE(kit.Enter(0, 0));
  ASSERT_TRUE(kit.Start());
  ASSERT_FALSE(kit.session()->IsUsablePause);
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Offer() != nullptr; }, 10));
  ASSERT_TRUE(kit.harness().RunUntil([&] { return Results() > 0; }, 10)) << "the stage runs on under the offer";
  // The clock ended the stage, not the open penalty offer, so the result must not be marked as a
  // penalty.
  EXPECT_FALSE(kit.Result()->penaltyFail);
  EXPECT_EQ(UserManager::user->gamePlayCurrency, kEnergy - 1);
  // Remembered so that the late refusal below can be shown to change neither the progress nor the
  // energy a second time.
  const int medals = UserManager::user->PlayedStageInfo[0].SubStageIndex;

  ASSERT_TRUE(kit.Answer(false));
  kit.Run(2);
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(UserManager::user->gamePlayCurrency, kEnergy - 1);
  EXPECT_EQ(UserManager::user->PlayedStageInfo[0].SubStageIndex, medals);
}

TEST(TycoonStageEndDoubleEnd, AContinueArrivingAfterTheEndDoesNothing) {
  Kit kit;
  kit.StageFile(6, 0, LeaveStage(8, 4));
  PlayerWithEnergy(kit, 1);
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_TRUE(kit.Start());
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Offer() != nullptr; }, 15));
  // The stage is ended by hand while the offer is open, first as failed and then as cleared. Only
  // the first call may count: one result, not successful, and one energy spent.
  kit.session()->GameEnd(false, false, TycoonGameMode::ScoreMode, 0, 0, 0);
  kit.session()->GameEnd(true, false, TycoonGameMode::ScoreMode, 0, 0, 0);
  // Read after the end, so any customers added by the late continue would show as a difference.
  const int customers = kit.score()->CurrentCustomerCount;
  ASSERT_TRUE(kit.Answer(true));
  kit.Run(1);
  EXPECT_EQ(Results(), 1);
  EXPECT_FALSE(kit.Result()->successGame) << "the second end changed nothing";
  EXPECT_EQ(kit.score()->CurrentCustomerCount, customers) << "nobody is given back after the end";
  EXPECT_EQ(UserManager::user->gamePlayCurrency, kEnergy - 1);
}

struct EndCase {
  const char* name;
  bool liveOps;
  bool clear;
};

// A 3 s stage, cleared by one delivery or failed without one.
TEST(TycoonStageEndResults, EachKindOfGameEndsItsOwnWay) {
  // Live-ops and ordinary games differ in where a win is recorded and in what follows: live-ops
  // adds to its own counter and changes scene, the others advance the stage and show a result.
  const EndCase cases[] = {
      {"cleared", false, true}, {"failed", false, false}, {"live-ops cleared", true, true}, {"live-ops failed", true, false}};
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    Kit kit;
    kit.StageFile(6, 1, Kit::Stage().Chapter(1).Limit(3).Goal(10).Hard(1).Reward(2).Sequence("1~3000"));
    User& user = PlayerWithEnergy(kit, 6);
    user.liveOpsData.SucceedCount = 4;
    ASSERT_TRUE(kit.Enter(6, 1, Kit::EnterOptions().LiveOps(c.liveOps)));
    ASSERT_TRUE(kit.Start());
    if (c.clear) kit.Deliver(20);
    // Three counted seconds take a little over 3 s, so the clock has surely run out after 3.5 s.
    kit.Run(3.5);
    // A missed goal first offers more time; refused, the stage fails.
    if (kit.Offer()) kit.Answer(false);
    kit.Run(1.5);
    // A cleared stage keeps the energy at 5 and a failed one leaves 4, in live-ops as well.
    EXPECT_EQ(user.gamePlayCurrency, c.clear ? kEnergy : kEnergy - 1);
    // The condition groups as not live-ops and cleared, so only an ordinary win moves the
    // sub-stage on to 1.
    EXPECT_EQ(user.PlayedStageInfo[6].SubStageIndex, !c.liveOps && c.clear ? 1 : 0);
    EXPECT_EQ(user.liveOpsData.SucceedCount, c.liveOps && c.clear ? 5 : 4);
    if (c.liveOps) {
      EXPECT_EQ(Results(), 0);
      EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 8);
      // No result exists after a live-ops game, so the checks below would have nothing to read.
      continue;
    }
    ASSERT_EQ(Results(), 1);
    const TycoonGameResult& result = *kit.Result();
    EXPECT_TRUE(result.hardMode);
    EXPECT_EQ(result.rewardIndex, 2);
    EXPECT_FALSE(result.bonusMode);
    EXPECT_EQ(result.successGame, c.clear);
    EXPECT_EQ(result.mode, TycoonGameMode::ScoreMode);
    EXPECT_FALSE(result.penaltyFail);
    EXPECT_EQ(result.score, c.clear ? 20 : 0);
    // From the set-up to the end: the clock's 3 s, and for the failed stage the refused offer.
    EXPECT_EQ(result.playTime, c.clear ? 3 : 4);
  }
}

TEST(TycoonStageEndResults, TheResultsExitGoesBackToTheHouseOnce) {
  Kit kit;
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(3).Goal(10).Sequence("1~3000"));
  PlayerWithEnergy(kit, 6);
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_TRUE(kit.Start());
  kit.Deliver(20);
  kit.Run(4.5);
  ASSERT_TRUE(kit.Result());
  // The first press has to be accepted and raise the exit flag. The second comes while the exit is
  // under way, and the player must still end up in the house.
  EXPECT_TRUE(kit.harness().Press(kit.Result(), "Exit"));
  EXPECT_TRUE(kit.Result()->IsExitFlag);
  kit.harness().Press(kit.Result(), "Exit");
  kit.Run(2);
  EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 3);
}

}  // namespace
