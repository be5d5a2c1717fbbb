// Order bubbles and their flying copies.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TycoonSessionKit.h"
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/Tycoon_Receiver.h"

namespace {

using Kit = test::TycoonSessionKit;
using C = TycoonCompleteItemType;

// Order numbers in a sequence count from 1 while the question data counts from 0, so item 2 reads
// index 1. The 30 is the stage that StandingCustomer sets up.
std::string CookOrder(int item) { return TycoonCV::GetQuestionData(TycoonGameType::CookGame, 30, 0, item - 1).data; }

// Returns with the first customer standing at its place, ready for offers. It has to return void
// because ASSERT macros leave the function with a plain return.
void StandingCustomer(Kit& kit, const std::string& sequence) {
  kit.StageFile(30, 0, Kit::Stage().Chapter(1).Limit(120).Sequence(sequence));
  kit.Player(30);
  ASSERT_TRUE(kit.Enter(30, 0));
  ASSERT_TRUE(kit.Start());
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).inUse && !kit.Customer(0).walking; }, 5));
}

TEST(TycoonCustomerBubble, OpenBubblesStackAHundredApartAroundTheirCentreAsEntriesAreDelivered) {
  Kit kit;
  // One customer with orders 1, 2 and 3, whose last field gives it endless patience. The 3000 s
  // pause outlasts the 120 s stage, so nobody else arrives.
  StandingCustomer(kit, "0~1_2_3_30_1-1~3000");
  auto bubbles = kit.Customer(0).bubbles;
  ASSERT_EQ(bubbles.size(), 3u);
  // Bubble i of n stands at 75.7 + (i - (n - 1) / 2) * 100. For three that is -24.3, 75.7 and
  // 175.7; for two, 25.7 and 125.7; for one, 75.7.
  const float three[] = {-24.3f, 75.7f, 175.7f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bubbles[i].text, CookOrder(i + 1));
    EXPECT_NEAR(bubbles[i].localPosition.y, three[i], 1e-3);
    EXPECT_FLOAT_EQ(bubbles[i].localPosition.x, 143);
  }

  // The middle order goes first, so its removal leaves a gap that the other two have to close.
  ASSERT_TRUE(kit.Offer(C::SettingItem_chapter2, CookOrder(2)).back().taken);
  EXPECT_EQ(kit.Customer(0).bubbles.size(), 3u) << "open until the copy lands";
  // The flight (0.35 s) lands and the done effect (0.4 s) plays; then the others close up.
  kit.Run(0.4);
  ASSERT_EQ(kit.Customer(0).bubbles.size(), 2u);
  // Index 1 is now the third order, still at its old height while the done effect plays.
  EXPECT_NEAR(kit.Customer(0).bubbles[1].localPosition.y, 175.7f, 1e-3);
  kit.Run(0.5);
  // The local list is a copy from before the delivery, so it is fetched again.
  bubbles = kit.Customer(0).bubbles;
  ASSERT_EQ(bubbles.size(), 2u);
  EXPECT_EQ(bubbles[0].text, CookOrder(1));
  EXPECT_EQ(bubbles[1].text, CookOrder(3));
  EXPECT_NEAR(bubbles[0].localPosition.y, 25.7f, 1e-3);
  EXPECT_NEAR(bubbles[1].localPosition.y, 125.7f, 1e-3);

  kit.Offer(C::SettingItem_chapter2, CookOrder(3));
  // 0.9 s covers the 0.35 s flight and the 0.4 s effect, 0.75 s together.
  kit.Run(0.9);
  ASSERT_EQ(kit.Customer(0).bubbles.size(), 1u);
  EXPECT_NEAR(kit.Customer(0).bubbles[0].localPosition.y, 75.7f, 1e-3);
  kit.Offer(C::SettingItem_chapter2, CookOrder(1));
  EXPECT_TRUE(kit.Customer(0).inUse);
  ASSERT_TRUE(kit.harness().RunUntil([&] { return kit.Customer(0).walking; }, 1)) << "leaves after the last bubble";
  EXPECT_TRUE(kit.Customer(0).bubbles.empty());
}

TEST(TycoonCustomerBubble, AMoverInFlightRefusesASecondMoveAndIsFreeOnlyAfterItsPunch) {
  Kit kit;
  StandingCustomer(kit, "0~1_0_0_30_1-1~3000");
  ReceiverQuestionMover& mover = *kit.Slot(0)->QuestionMoveUI[0];
  kit.Run(0.3);  // the arrival's order reset punches idle movers too
  ASSERT_FALSE(mover.IsMoving());
  // Counters rather than flags, so a callback that ran twice would show.
  int first = 0;
  int second = 0;
  mover.Move("a", {0, -200, 0}, {100, 100, 0}, [&] { ++first; }, 2.1f);
  EXPECT_TRUE(mover.IsMoving());
  EXPECT_FLOAT_EQ(mover.transform()->position().z, ReceiverQuestionMover::FlightZ);
  EXPECT_FLOAT_EQ(mover.transform()->localScale().x, 2.1f);
  mover.Move("b", {0, 0, 0}, {0, 0, 0}, [&] { ++second; }, 1);
  EXPECT_EQ(mover.question(), "a");
  // 0.3 s is still inside the 0.35 s flight; the next 0.1 s takes it past the landing.
  kit.Run(0.3);
  EXPECT_EQ(first, 0);
  kit.Run(0.1);
  EXPECT_EQ(first, 1) << "lands at the flight's end";
  EXPECT_TRUE(mover.IsMoving()) << "the punch still holds it";
  EXPECT_NEAR(mover.transform()->position().x, 100, 1e-3);
  kit.Run(0.2);
  EXPECT_FALSE(mover.IsMoving());
  EXPECT_EQ(second, 0) << "a refused move never calls back";
}

}  // namespace
