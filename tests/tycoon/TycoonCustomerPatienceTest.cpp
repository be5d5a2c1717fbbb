// A customer's patience over simulated time: the drain, the bar's bands, infinite patience,
// continues, the automatic treat and the failure of a stage where customers must not leave.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/LikeFailEffect.h"
#include "tycoon/PgBarWaitPet.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameFailType.h"
#include "tycoon/TycoonGameFail.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

using Kit = test::TycoonSessionKit;

// One row of the table test. The rows are filled by position, so a new field belongs at the end,
// or the existing rows shift their values.
struct PatienceCase {
  const char* name;
  const char* sequence;
  int failColumn = 0;
  // Automatic treats the player owns at the start; cureOneLeft is what must remain after the run.
  int cureOne = 0;
  // How often the patience is renewed by a continue before the measuring starts.
  int continues = 0;
  // Seconds from the end of the walk in to the start of the walk out; < 0: stays for the whole run.
  double leavesAfter = -1;
  // The bar's band half-way through the wait.
  int bandAtHalf = 0;
  bool failsLeave = false;
  int cureOneLeft = 0;
  // Allowed difference in seconds. The treat case needs more room, because its wait consists of
  // two drains and a pause.
  double tolerance = 0.1;
};

// The broken hearts showing now.
int HeartsShown(Kit& kit) {
  // The list also holds hearts that are switched off, so its size alone would not tell how many
  // show.
  int shown = 0;
  for (const LikeFailEffect* heart : kit.session()->effectManager->likeFailEffectList)
    shown += heart->gameObject()->activeSelf() ? 1 : 0;
  return shown;
}

// Runs one customer of the case and answers how long it waited.
double WaitOf(Kit& kit, const PatienceCase& c, int& bandAtHalf) {
  Kit::Profile profile;
  profile.currentStageIndex = 6;
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(120).Sequence(c.sequence).FailColumn(c.failColumn));
  // The treats must be set before Enter and Start, so the stage begins with them.
  kit.Player(profile).item_CureOne_count = c.cureOne;
  // EXPECT here and below, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(kit.Enter(6, 0));
  EXPECT_TRUE(kit.Start());
  EXPECT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).inUse && !kit.Customer(0).walking; }, 5));
  // Each continue gets two steps of its own to take effect before the next one.
  for (int i = 0; i < c.continues; ++i) {
    kit.RetryCure();
    kit.harness().Step();
    kit.harness().Step();
  }
  // Taken after the walk in and the continues, so neither counts as waiting.
  const double arrived = engine::Time::time();
  // -1 means not sampled yet, which makes the condition below store the band once.
  bandAtHalf = -1;
  double left = -1;
  kit.harness().RunUntil(
      [&] {
        const double waited = engine::Time::time() - arrived;
        // Sampled at the first step from 5 s on, which is half of a 10 s wait but a quarter of a
        // 20 s one.
        if (bandAtHalf < 0 && waited >= 5) bandAtHalf = kit.Customer(0).band;
        // The customer stood still when measuring began, so walking now means that it is leaving.
        if (kit.Customer(0).walking) {
          left = waited;
          return true;
        }
        return false;
      },
      60);
  // Still -1 if the customer stands after 60 s. RunUntil's own result is ignored, because staying
  // is a valid outcome.
  return left;
}

TEST(TycoonCustomerPatience, ACustomerWaitsAsItsEntryAndTheStageSay) {
  // The treat case expects 21 s: 10 s of draining, 1 s until the treat lands, then another 10 s.
  // With three continues the wait would be 10 / 0.1 = 100 s, beyond the 60 s run, so that customer
  // counts as staying.
  const PatienceCase cases[] = {
      {"normal", "0~1_0_0_20_0-1~3000", 0, 0, 0, 20, 0},
      {"fast bar", "0~1_0_0_10_0-1~3000", 0, 0, 0, 10, 2},
      {"infinite", "0~1_0_0_5_1-1~3000", 0, 0, 0, -1, 0},
      // Drain speeds 0.7, 0.4, 0.1: 10 s of patience last 100 s.
      {"three continues", "0~1_0_0_10_0-1~3000", 0, 0, 3, -1, 0},
      {"automatic treat", "0~1_0_0_10_0-1~3000", 0, 1, 0, 21, 2, false, 0, 0.4},
      {"no treat left", "0~1_0_0_10_0-1~3000", 0, 0, 0, 10, 2},
      {"leave mode", "0~1_0_0_10_0-1~3000", 1, 0, 0, 10, 2, true},
  };
  for (const PatienceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Kit kit;
    int band = -1;
    const double left = WaitOf(kit, c, band);
    // A negative expectation means that the customer must still be there at the end of the run.
    if (c.leavesAfter < 0) {
      EXPECT_LT(left, 0) << "left after " << left << " s";
      EXPECT_TRUE(kit.Customer(0).inUse);
    } else {
      EXPECT_NEAR(left, c.leavesAfter, c.tolerance);
      EXPECT_TRUE(kit.Customer(0).impatient);
      EXPECT_FALSE(kit.Customer(0).bag);
    }
    EXPECT_EQ(band, c.bandAtHalf);
    const auto& fails = kit.session()->failCalls;
    // An empty list gives false, so the same line also checks that the other cases do not fail by
    // a leave.
    EXPECT_EQ(!fails.empty() && fails[0].type == TycoonGameFailType::Leave, c.failsLeave);
    EXPECT_EQ(kit.session()->leaveCustomerCounter, c.failsLeave ? 1 : 0);
    EXPECT_EQ(UserManager::GetTycoonItemCount(TycoonItemType::CureOne), c.cureOneLeft);
  }
}

TEST(TycoonCustomerPatience, TheAutomaticTreatPausesTheStageUntilItLands) {
  Kit kit;
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(120).Sequence("0~1_0_0_10_0-1~3000"));
  // Two treats, so that one can be seen to remain after the automatic use.
  kit.Player(6).item_CureOne_count = 2;
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_TRUE(kit.Start());
  Tycoon_Receiver& slot = *kit.Slot(0);
  ASSERT_TRUE(kit.harness().RunUntil([&] { return slot.IsAutoCure(); }, 20));
  // The treat starts when the bar is practically empty, not earlier.
  EXPECT_LE(slot.PgBar_Wait.Value(), 0.02f);
  EXPECT_TRUE(kit.session()->IsPause);
  EXPECT_TRUE(kit.session()->uiManager->_tycoonFail->IsShown());
  kit.Run(0.9);
  EXPECT_TRUE(kit.session()->IsPause) << "the treat waits 1 s";
  // 0.9 s have passed, so the treat must land between 0.9 s and 1.4 s after it started.
  ASSERT_TRUE(kit.harness().RunUntil([&] { return !slot.IsAutoCure(); }, 0.5));
  EXPECT_FALSE(kit.session()->IsPause);
  EXPECT_FALSE(kit.session()->uiManager->_tycoonFail->IsShown());
  EXPECT_EQ(UserManager::GetTycoonItemCount(TycoonItemType::CureOne), 1);
  // Just below full is allowed, because draining resumes as soon as the pause ends.
  EXPECT_GT(slot.PgBar_Wait.Value(), 0.95f);
  EXPECT_FALSE(kit.Customer(0).walking);
}

TEST(TycoonCustomerPatience, TreatsFillTheBarsAndTheSpecialTreatHoldsThemFull) {
  Kit kit;
  // No pause stands between the two customers, so they arrive close together but not at once, and
  // the first has always waited a little longer.
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(120).Sequence("0~1_0_0_20_0-0~2_0_0_20_0-1~3000"));
  kit.Player(6);
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_TRUE(kit.Start());
  EXPECT_FALSE(kit.CureAll()) << "nobody waits yet";
  ASSERT_TRUE(kit.harness().RunUntil([&] { return !kit.Customer(0).walking && !kit.Customer(1).walking; }, 5));
  // 8 s of 20 s leave about 0.6 of the bar, which is why the untreated customer is expected below
  // 0.7.
  kit.Run(8);
  ASSERT_TRUE(kit.CureOne());
  // The least patient (the first to come) got the treat.
  EXPECT_GT(kit.Customer(0).wait, 0.99f);
  EXPECT_LT(kit.Customer(1).wait, 0.7f);
  ASSERT_TRUE(kit.CureAll());
  kit.Run(0.1);
  // 9.6 s since the special treat, just inside its 10 s. The further 1 s below goes past it.
  kit.Run(9.5);
  EXPECT_FLOAT_EQ(kit.Customer(0).wait, 1.0f) << "held full for 10 s";
  EXPECT_FLOAT_EQ(kit.Customer(1).wait, 1.0f);
  kit.Run(1);
  EXPECT_LT(kit.Customer(0).wait, 1.0f) << "the hold is over";
}

TEST(TycoonCustomerPatience, TheBarChangesLookByBandAndShowsTheLikeIconInLikeStages) {
  Kit kit;
  // Goal type 1 makes this a like stage, the kind in which the bar carries the like icon.
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(120).GoalType(1).Goal(3).Sequence("0~1_0_0_20_0-1~3000"));
  kit.Player(6);
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_TRUE(kit.Start());
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).inUse && !kit.Customer(0).walking; }, 5));
  EXPECT_TRUE(kit.Customer(0).likeIcon);
  EXPECT_EQ(kit.Customer(0).band, 0);
  // 10.2 s of 20 s leave 0.49, just under the half where the band changes and the like is lost.
  kit.Run(10.2);
  EXPECT_EQ(kit.Customer(0).band, 1);
  EXPECT_FALSE(kit.Customer(0).likeIcon) << "hidden below half";
  // Fatal, since the next check reads the first heart of the list.
  ASSERT_EQ(HeartsShown(kit), 1);
  EXPECT_EQ(kit.session()->effectManager->likeFailEffectList[0]->transform()->position(),
            kit.Slot(0)->PgBar_Wait.LikeIconParent->position())
      << "over the like icon";
  // 15.2 s in total leave 0.24, which is in the last band.
  kit.Run(5);
  EXPECT_EQ(kit.Customer(0).band, 2);
  EXPECT_TRUE(kit.Slot(0)->PgBar_Wait.IsEffectShown()) << "the alarm";
  EXPECT_TRUE(kit.Customer(0).impatient);
}

TEST(TycoonCustomerPatience, TheBarCapsAtFullAndShowsTheLikeFailOncePerFall) {
  Kit kit;
  kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(120).GoalType(1).Goal(3).Sequence("0~1_0_0_20_1-1~3000"));
  kit.Player(6);
  ASSERT_TRUE(kit.Enter(6, 0));
  ASSERT_TRUE(kit.Start());
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).inUse && !kit.Customer(0).walking; }, 5));
  // The bar is set by hand from here on, and no time runs between the calls, so the stage does not
  // change the value in between.
  PgBarWaitPet& bar = kit.Slot(0)->PgBar_Wait;
  bar.SetValue(1.3f);
  EXPECT_FLOAT_EQ(bar.Value(), 1.0f);
  // Drops from full to below half in one step, which shows the first heart.
  bar.SetValue(-0.2f);
  EXPECT_FLOAT_EQ(bar.Value(), -0.2f) << "below empty stays as it is";
  EXPECT_EQ(HeartsShown(kit), 1);
  // 0.3 is higher than before but still under half, so it is no new fall.
  bar.SetValue(0.3f);
  EXPECT_EQ(HeartsShown(kit), 1) << "once per fall";
  // The refill arms the heart again. The 0.5 set next then shows a second one, so exactly half
  // already counts as fallen.
  bar.Charge(false);
  bar.SetValue(0.5f);
  EXPECT_EQ(HeartsShown(kit), 2) << "again after a refill";
  EXPECT_TRUE(bar.IsEffectShown()) << "the refill's effect";
}

}  // namespace
