// The stage clock and the continue offers of the score manager, stepped one fixed step at a time.
#include <gtest/gtest.h>

#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"

namespace {

using Kit = test::TycoonSessionKit;

TEST(TycoonSessionClock, CountsSecondsAfterAFullSecondWarnsAtTenAndDecidesAtZero) {
  Kit kit;
  kit.StageFile(3, 0, Kit::Stage().Chapter(1).EndType(0).Limit(12).GoalType(0).Goal(10));
  kit.Player(3);
  ASSERT_TRUE(kit.Enter(3, 0));
  ASSERT_TRUE(kit.Start());
  // 20 is above the goal of 10, so the decision at zero must be a success.
  kit.Deliver(20);

  struct Row {
    const char* what;
    int steps;
    int pause;  // 1 pause before the steps, -1 resume before them
    int clock;
    bool warning;
    bool ended;
  };
  // Fifty steps make one second, and the clock needs more than a second, so each count takes 51
  // steps and the last nine take 9 * 51 = 459. Around the pause, 25 steps before and one after are
  // only 26, yet the clock drops to 9: paused time completes the running second but costs no more
  // than that one count.
  const Row rows[] = {
      {"exactly one second is not more than one", 50, 0, 12, false, false},
      {"the first step after it counts", 1, 0, 11, false, false},
      {"ten seconds left warns", 51, 0, 10, true, false},
      {"half a second, then a pause", 25, 0, 10, true, false},
      {"paused, the clock stands", 100, 1, 10, true, false},
      {"the paused time is not subtracted", 1, -1, 9, true, false},
      {"down to zero", 9 * 51, 0, 0, true, false},
      {"the decision comes one step later", 1, 0, 0, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.pause > 0) kit.session()->Pause();
    if (row.pause < 0) kit.session()->Resume();
    // Single fixed steps are used because one step more or less decides whether a second is
    // counted.
    for (int i = 0; i < row.steps; ++i) kit.harness().StepFixed();
    EXPECT_EQ(kit.score()->ClockTime, row.clock);
    EXPECT_EQ(kit.LimitText(), std::to_string(row.clock));
    EXPECT_EQ(kit.Warning(), row.warning);
    // The result screen is absent until the stage is decided. At zero it is still missing, and it
    // appears on the next step.
    EXPECT_EQ(kit.Result() != nullptr, row.ended);
  }
  EXPECT_TRUE(kit.Result()->successGame);
}

TEST(TycoonSessionClock, ATimeContinueGivesThirtySecondsMore) {
  Kit kit;
  kit.StageFile(8, 0, Kit::Stage().Chapter(1).EndType(0).Limit(2).GoalType(0).Goal(100));
  kit.Player(8);
  ASSERT_TRUE(kit.Enter(8, 0));
  ASSERT_TRUE(kit.Start());
  kit.Deliver(30);
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Offer() != nullptr; }, 4));
  EXPECT_EQ(kit.Offer()->MyType, TycoonRetryType::TimeOut);
  // 100 wanted less 30 delivered leaves 70.
  EXPECT_EQ(kit.Offer()->remainCount, 70);
  ASSERT_TRUE(kit.Answer(true));
  EXPECT_EQ(kit.LimitText(), "30");
  EXPECT_FALSE(kit.Warning());
  // At 51 steps of 0.02 seconds a count takes 1.02 seconds, so twenty counts need 20.4. After 20.5
  // the clock stands at 30 - 20 = 10, where the warning returns.
  kit.Run(20.5);
  EXPECT_EQ(kit.score()->ClockTime, 10);
  EXPECT_TRUE(kit.Warning());
  kit.Deliver(70);
  // The last ten counts take 10.2 seconds and the decision one more step, which fits in the 12
  // allowed.
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Result() != nullptr; }, 12));
  EXPECT_TRUE(kit.Result()->successGame);
  EXPECT_EQ(kit.Result()->score, 100);
}

TEST(TycoonSessionClock, TheContinueOfferRemainsFromTheScoreRoundedHalvesToEven) {
  // A happy-customer goal of 3 with 2 reached.
  Kit kit;
  kit.StageFile(9, 0, Kit::Stage().Chapter(1).EndType(0).Limit(1).GoalType(1).Goal(3));
  kit.Player(9);
  ASSERT_TRUE(kit.Enter(9, 0));
  ASSERT_TRUE(kit.Start());
  // A value of exactly 0.5 still counts as happy and 0.49 does not. Of the four deliveries two
  // count, so the offer asks for 3 - 2 = 1 more.
  kit.Deliver(20, true, true, 0.5f);
  kit.Deliver(20, true, true, 0.9f);
  kit.Deliver(20, true, true, 0.49f);  // too impatient to count
  kit.Deliver(20, false, true, 0.9f);  // the order is not complete yet
  EXPECT_EQ(kit.score()->score, 2);
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Offer() != nullptr; }, 3));
  EXPECT_EQ(kit.Offer()->remainCount, 1);
  EXPECT_EQ(kit.Offer()->mode, TycoonGameMode::LikeMode);
}

TEST(TycoonSessionClock, PenaltyRetryOffersWhileALimitIsLeftAndOnlyResumesOnceBothAreUsedUp) {
  Kit kit;
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).EndType(1).Limit(3).GoalType(2).Goal(5).FailColumn(2));
  kit.Player(6);
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_TRUE(kit.Start());

  std::vector<bool> answers;
  // PenaltyRetry is called with the session already paused. When an offer is made, the pause
  // outlasts the answer and has to be lifted by whoever asked.
  kit.session()->Pause();
  kit.score()->PenaltyRetry(TycoonGameFailType::Drop, [&](bool yes) { answers.push_back(yes); });
  TycoonGameRetry* offer = kit.Offer();
  ASSERT_TRUE(offer);
  EXPECT_EQ(offer->MyType, TycoonRetryType::Penalty);
  EXPECT_EQ(offer->failType, TycoonGameFailType::Drop);
  EXPECT_EQ(offer->remainCount, 0);
  ASSERT_TRUE(kit.Answer(true));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(kit.session()->IsPause) << "the answer's owner resumes";
  kit.session()->Resume();

  // Three leaving customers use up the limit of 3, so there is nothing left to continue with.
  kit.CustomersOut(3);
  kit.session()->Pause();
  kit.score()->PenaltyRetry(TycoonGameFailType::Drop, [&](bool yes) { answers.push_back(yes); });
  kit.harness().Step();
  EXPECT_FALSE(kit.Offer());
  EXPECT_FALSE(kit.session()->IsPause);
  // Still the one answer from before: without an offer the callback is not run, and the session
  // resumes without it.
  EXPECT_EQ(answers.size(), 1u);
}

TEST(TycoonSessionClock, OutCustomerLeavesATimedStagesCountAloneAndAddCustomerCountRaisesTheSpawners) {
  Kit kit;
  kit.StageFile(4, 0, Kit::Stage().Chapter(1).EndType(0).Limit(30));
  kit.Player(4);
  ASSERT_TRUE(kit.Enter(4, 0));
  ASSERT_TRUE(kit.Start());
  kit.CustomersOut(2);
  EXPECT_EQ(kit.score()->CurrentCustomerCount, 0);
  EXPECT_EQ(kit.LimitText(), "30");

  // The same kit enters a second stage, this time one that ends by customers, where each one who
  // leaves lowers the shown number: 4 - 3 = 1.
  kit.StageFile(5, 0, Kit::Stage().Chapter(1).EndType(1).Limit(4));
  ASSERT_TRUE(kit.Enter(5, 0));
  ASSERT_TRUE(kit.Start());
  kit.CustomersOut(3);
  EXPECT_EQ(kit.LimitText(), "1");
  EXPECT_TRUE(kit.Warning());
  // Noted before the call because the spawner has its own count. Both must rise by 2, or the limit
  // would promise customers who never come.
  const int toCome = kit.spawner()->CreateCustomerCount;
  kit.score()->AddCustomerCount(2);
  EXPECT_EQ(kit.LimitText(), "3");
  EXPECT_EQ(kit.spawner()->CreateCustomerCount, toCome + 2);
}

}  // namespace
