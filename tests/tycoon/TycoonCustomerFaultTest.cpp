// Customers and the spawner where the stage data or the play go wrong.
#include <gtest/gtest.h>

#include <string>

#include "engine/Time.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon_screens/TycoonGameRetry.h"

namespace {

using Kit = test::TycoonSessionKit;
using C = TycoonCompleteItemType;

// Item numbers count from 1 as in the sequences, while the question data counts from 0. The 6
// matches the stage used throughout these tests.
std::string CookOrder(int item) { return TycoonCV::GetQuestionData(TycoonGameType::CookGame, 6, 0, item - 1).data; }

// Counts customers as they arrive, while the run goes on.
struct ArrivalCounter {
  // Starts with each slot marked free, so customers already present are counted by the first Look.
  explicit ArrivalCounter(Kit& kit_) : kit(kit_), inUse(kit_.SlotCount(), false) {}
  // Counts changes from free to in use. A slot that empties and fills again between two calls
  // would be missed, so the tests call it from the RunUntil condition, at each step.
  void Look() {
    for (int i = 0; i < kit.SlotCount(); ++i) {
      const bool now = kit.Customer(i).inUse;
      if (now && !inUse[i]) ++arrivals;
      inUse[i] = now;
    }
  }
  // A reference, so the counter must not outlive its kit.
  Kit& kit;
  std::vector<bool> inUse;
  int arrivals = 0;
};

TEST(TycoonCustomerFault, AFinishedCustomerWaitingForItsLastBubbleIgnoresAnUnwantedOffer) {
  Kit kit;
  // A stage that fails when a customer leaves unserved.
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(120).FailColumn(1).Sequence("0~1_0_0_10_0-1~3000"));
  kit.Player(6);
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_TRUE(kit.Start());
  // 0.04 of a 10 s patience is about 0.4 s, so the order is completed just before the customer
  // would give up.
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).inUse && kit.Customer(0).wait <= 0.04f; }, 15));
  // Two relays in one frame: the order completes, then an item nobody wants.
  EXPECT_TRUE(kit.Offer(C::SettingItem_chapter2, CookOrder(1)).back().complete);
  kit.Offer(C::SettingItem_chapter2, CookOrder(2));
  // The unwanted second item must not take back the finished state that the first one set.
  EXPECT_TRUE(kit.Slot(0)->IsClear_ForWaitBarQuit);
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).walking; }, 2));
  // Served at the last moment: it leaves with patience left (impatient, so without its bag).
  EXPECT_GT(kit.Customer(0).wait, 0);
  // With this fail column an unserved leave would end the stage, so an empty list shows that the
  // customer counted as served.
  EXPECT_TRUE(kit.session()->failCalls.empty());
}

TEST(TycoonCustomerFault, ACustomerContinueBringsAsManyCustomersAsItShows) {
  Kit kit;
  // The limit of 2 counts customers here, and two customers cannot reach a goal of 10, so the run
  // ends in the offer to continue. With 3 s of patience each, they leave quickly.
  kit.StageFile(6, 1, Kit::Stage().Chapter(1).EndType(1).Limit(2).GoalType(2).Goal(10).Sequence(
                          "0~1_0_0_3_0-1~1-0~2_0_0_3_0-1~1"));
  kit.Player(6);
  ASSERT_TRUE(kit.Enter(6, 1));
  ASSERT_TRUE(kit.Start());
  ArrivalCounter counter(kit);
  ASSERT_TRUE(kit.harness().RunUntil(
      [&] {
        counter.Look();
        return kit.Offer() != nullptr;
      },
      30));
  EXPECT_EQ(counter.arrivals, 2);
  ASSERT_TRUE(kit.Answer(true));
  // Read right after the answer, before the run goes on and arrivals change the count.
  const int shown = kit.score()->CurrentCustomerCount;
  ASSERT_GE(shown, 3);
  // Resets the count but keeps the slot states, so a customer still standing is not counted a
  // second time.
  counter.arrivals = 0;
  ASSERT_TRUE(kit.harness().RunUntil(
      [&] {
        counter.Look();
        return kit.Offer() != nullptr;
      },
      60));
  // The promised number and the real one must agree, and both the counter and its text must end at
  // 0.
  EXPECT_EQ(counter.arrivals, shown);
  EXPECT_EQ(kit.score()->CurrentCustomerCount, 0);
  EXPECT_EQ(kit.LimitText(), "0");
}

TEST(TycoonCustomerFault, APlayerWithoutPetsGetsCustomersWithoutOne) {
  Kit kit;
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(60).Sequence("0~1_0_0_20_0-1~1"));
  Kit::Profile profile;
  profile.currentStageIndex = 6;
  profile.roster = {};
  kit.Player(profile);
  ASSERT_TRUE(kit.Enter(6, 0));
  // Entering a stage with an empty roster must already work, before the first customer is spawned.
  EXPECT_EQ(kit.spawner()->pastPetIndex, 0);
  ASSERT_TRUE(kit.Start());
  kit.Run(3);
  // Created after the 3 s run, so a single Look counts the customers present at this moment.
  ArrivalCounter counter(kit);
  counter.Look();
  // The sequence holds one customer and a 1 s pause, so a second customer means that it has
  // started over.
  EXPECT_GE(counter.arrivals, 2);
  // Even without pets of the player's own, the customer has a kind from 0 to 25.
  EXPECT_GE(kit.Customer(0).petKind, 0);
  EXPECT_LT(kit.Customer(0).petKind, 26);
}

TEST(TycoonCustomerFault, BadSequenceEntriesAreLoggedAndPlayedSafely) {
  {
    SCOPED_TRACE("a patience that does not read lasts 1 s");
    Kit kit;
    // The fourth field, the patience, is left empty. It reads as -1, which the log names before 1
    // s is used instead.
    kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(60).Sequence("0~1_0_0__0-1~3000"));
    kit.Player(6);
    ASSERT_TRUE(kit.Enter(6, 0));
    ASSERT_TRUE(kit.Start());
    ASSERT_TRUE(kit.harness().RunUntil([&] { return !kit.Customer(0).walking && kit.Customer(0).inUse; }, 5));
    // The log counts from 1: stage 6, sub-stage 0 is written as 7-1. Sequence entries count from
    // 0.
    EXPECT_TRUE(kit.harness().Logged("stage 7-1, sequence entry 0: a customer's patience of -1 s counts as 1 s"));
    // The clock starts when the walk in is over, since the patience is measured from there.
    const double arrived = engine::Time::time();
    ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).walking; }, 3));
    EXPECT_NEAR(engine::Time::time() - arrived, 1.0, 0.1);
  }
  {
    SCOPED_TRACE("an order number without an order text is left out");
    Kit kit;
    kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(60).Sequence("0~1_9_2_20_0-1~3000"));
    kit.Player(6);
    ASSERT_TRUE(kit.Enter(6, 0));
    ASSERT_TRUE(kit.Start());
    // Item 9 is dropped and the rest keep their order, so 1, 9, 2 becomes 1, 2.
    EXPECT_EQ(kit.Customer(0).order, (std::vector<std::string>{CookOrder(1), CookOrder(2)}));
    EXPECT_TRUE(kit.harness().Logged("orders item 9, which the chapter has no order for"));
  }
  {
    SCOPED_TRACE("a sequence of one pause without a length");
    Kit kit;
    // The sequence never brings a customer, so the goal cannot be met and the stage has to end by
    // its limit of 3 s, well within the 10 s allowed below.
    kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(3).GoalType(2).Goal(1).Sequence("1~"));
    kit.Player(6);
    ASSERT_TRUE(kit.Enter(6, 0));
    ASSERT_TRUE(kit.Start());
    ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Result() || kit.Offer(); }, 10)) << "the clock goes on";
    EXPECT_TRUE(kit.harness().Logged("\"1~\" does not read; it counts as a 0 s pause"));
    EXPECT_EQ(kit.CustomersInUse(), 0);
  }
}

}  // namespace
