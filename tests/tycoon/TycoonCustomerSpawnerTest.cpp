// The spawner's walk through the game sequence: pauses, the combo's skip, the empty floor.
#include <gtest/gtest.h>

#include <string>

#include "engine/Time.h"
#include "tests/support/TycoonSessionKit.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCombo.h"
#include "tycoon/TycoonGameReceiverSpawner.h"

namespace {

using Kit = test::TycoonSessionKit;
using C = TycoonCompleteItemType;

std::string CookOrder(int item) { return TycoonCV::GetQuestionData(TycoonGameType::CookGame, 6, 0, item - 1).data; }

// The second customer's arrival is timed against the pause before it. An emptied floor ends a
// pause of either length, while the combo flag cuts short the 3 s one but not the 1000 s one. The
// flag is used up by the skip and otherwise stays set.
TEST(TycoonCustomerSpawner, APauseEndsEarlyOnAnEmptyFloorAndTheComboSkipsShortOnes) {
  struct Case {
    const char* name;
    const char* pause;
    bool comboFlag;
    bool serveFirst;
    // Seconds from the first customer's walk out (or else its arrival) to the second's arrival;
    // < 0: not within 7 s.
    double secondAfter;
    bool flagLeft;
  };
  const Case cases[] = {
      {"a 3 s pause on an empty floor", "1~3", false, true, 0.1, false},
      {"a 3 s pause while someone waits", "1~3", false, false, 3.04, false},
      {"the combo skips a short pause", "1~3", true, false, 0.06, false},
      {"the combo never skips a long pause", "1~1000", true, false, -1, true},
      {"a long pause ends on an empty floor", "1~1000", true, true, 0.1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Kit kit;
    kit.StageFile(6, 0, Kit::Stage().Chapter(1).Limit(60).Sequence(
                            std::string("0~1_0_0_20_1-") + c.pause + "-0~2_0_0_20_1-1~3000"));
    kit.Player(6);
    ASSERT_TRUE(kit.Enter(6, 0));
    // Set between Enter and Start: the combo is reached once the stage is entered, and the flag
    // has to be in place before the spawner begins its walk.
    kit.combo()->IsNextAppearPetWasNoWait = c.comboFlag;
    ASSERT_TRUE(kit.Start());
    const double begin = engine::Time::time();
    double firstOut = -1;
    double secondIn = -1;
    bool served = false;
    kit.harness().RunUntil(
        [&] {
          const double now = engine::Time::time();
          // Serves once, as soon as the first customer stands. Without the served flag the offer
          // would be repeated on later checks.
          if (c.serveFirst && !served && kit.Customer(0).inUse && !kit.Customer(0).walking) {
            kit.Offer(C::SettingItem_chapter2, CookOrder(1));
            served = true;
          }
          // Walking also describes the way in, so the walk out is recorded only after the serving.
          if (served && firstOut < 0 && kit.Customer(0).walking) firstOut = now;
          if (secondIn < 0 && kit.Customer(1).inUse) secondIn = now;
          // Ends the run after 7 s of game time, inside the limit of 8, so a customer who never
          // comes leaves secondIn at -1.
          return now - begin > 7;
        },
        8);
    // From the floor emptying, or else from the first arrival.
    const double from = c.serveFirst ? firstOut : begin;
    if (c.secondAfter < 0) {
      EXPECT_LT(secondIn, 0) << "came after " << secondIn - from << " s";
    } else {
      ASSERT_GE(secondIn, 0);
      // The window is 0.03 s late to 0.1 s early: for 3.04 the arrival must fall between 2.94 and
      // 3.07 s.
      EXPECT_LE(secondIn - from, c.secondAfter + 0.03);
      EXPECT_GE(secondIn - from, c.secondAfter - 0.1);
    }
    EXPECT_EQ(kit.combo()->IsNextAppearPetWasNoWait, c.flagLeft);
  }
}

}  // namespace
