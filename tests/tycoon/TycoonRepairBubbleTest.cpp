// The repair chapter's order bubble and its flying copy: order texts to pictures at the player's looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PackedSprite.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "tests/tycoon/TycoonRepairChapter.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/ReceiverQuestMover_Repair.h"
#include "tycoon/chapters/ReceiverQuestionUI_Repair.h"

namespace {

using namespace repair_test;

// Draws repair orders given as text on the order bubble and on its flying copy, then checks which
// parts are visible. Read boils either picture down to a Shown, so both can be held against the
// same expected value. Each test enters a Chapter first, takes the views from a customer slot and
// initializes them before the first draw.
struct Shown {
  bool pot, basket, nail, screw, rope;
  // Stays -1 while the pot is hidden, so a frame left from an earlier draw cannot affect the
  // comparison.
  int colour;  // the pot's frame when shown
  bool operator==(const Shown&) const = default;
};

// GoogleTest finds this overload and prints both values by field when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << "pot " << s.pot << " basket " << s.basket << " nail " << s.nail << " screw " << s.screw << " rope "
             << s.rope << " colour " << s.colour;
}

Shown Read(const RepairOrderPicture& picture) {
  // A null part counts as hidden, and so does one whose parent is inactive; the basket below is
  // judged by its own flag alone.
  auto on = [](const engine::Component* part) { return part && part->gameObject()->activeInHierarchy(); };
  const bool pot = on(picture.Ps_Paint);
  return {pot, picture.Go_Basket->activeSelf(), on(picture.Ps_Nail), on(picture.Ps_Screw), on(picture.Ps_Rope),
          pot ? picture.Ps_Paint->frameIndex() : -1};
}

TEST(TycoonRepairBubble, OrderTextsBecomeTheirPicturesAndEachDrawReplacesTheLast) {
  struct Case {
    const char* text;
    Shown shown;
  };
  // The first number is the pot's colour, or -1 for no pot; the rest switch basket, nail, screw
  // and rope. So "-1|1|1|0|0" is a basket with a nail.
  const std::vector<Case> cases = {
      {"0|0|0|0|0", {true, false, false, false, false, 0}},
      {"5|0|0|0|0", {true, false, false, false, false, 5}},
      {"-1|1|0|0|0", {false, true, false, false, false, -1}},
      {"-1|1|1|0|0", {false, true, true, false, false, -1}},
      {"-1|1|1|1|0", {false, true, true, true, false, -1}},
      {"-1|0|0|0|1", {false, false, false, false, true, -1}},
  };
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  auto* bubble = dynamic_cast<ReceiverQuestionUI_Repair*>(chapter.kit.Slot(0)->QuestionUI[0]);
  auto* mover = dynamic_cast<ReceiverQuestMover_Repair*>(chapter.kit.Slot(0)->QuestionMoveUI[0]);
  ASSERT_TRUE(bubble && mover);
  bubble->Initialize();
  mover->InitCallback();
  // Drawn in this order, then backwards, so every picture follows every other.
  std::vector<Case> order = cases;
  // At the join the rope order is drawn twice running, so a repeat must leave the same picture.
  order.insert(order.end(), cases.rbegin(), cases.rend());
  for (const Case& c : order) {
    SCOPED_TRACE(c.text);
    bubble->Refresh(c.text);
    EXPECT_EQ(Read(*bubble), c.shown);
    mover->MoveCallback(c.text);
    EXPECT_EQ(Read(*mover), c.shown);
  }
  bubble->SetOff();
  // The last order drawn was "0|0|0|0|0", so a visible pot has to disappear here.
  EXPECT_EQ(Read(*bubble), (Shown{false, false, false, false, false, -1}));
}

TEST(TycoonRepairBubble, ThePotPictureAndThePartsFollowThePlayersLooks) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  User& user = *UserManager::user;
  using T = TycoonObjectType;
  // Paint at level 4 and nails at 2 draw looks 2 and 1.
  user.TycoonUpgradeInfo.emplace_back(TycoonGameType::FixGame, T::REPAIR_paint, 4);
  user.TycoonUpgradeInfo.emplace_back(TycoonGameType::FixGame, T::REPAIR_nail, 2);
  auto* bubble = dynamic_cast<ReceiverQuestionUI_Repair*>(chapter.kit.Slot(1)->QuestionUI[1]);
  ASSERT_TRUE(bubble);
  bubble->Initialize();
  ASSERT_EQ(bubble->Ps_Paints.size(), 3u);
  // The paint look selects the pot object, while the order's colour selects the frame on it:
  // colour 3 below gives frame 3 of pot 2.
  EXPECT_EQ(bubble->Ps_Paint, bubble->Ps_Paints[2]);
  bubble->Refresh("3|0|0|0|0");
  EXPECT_TRUE(bubble->Ps_Paints[2]->gameObject()->activeSelf());
  EXPECT_FALSE(bubble->Ps_Paints[0]->gameObject()->activeSelf());
  EXPECT_EQ(bubble->Ps_Paint->frameIndex(), 3);
  // The order asks for no nails, yet their frame must still match the look; screws got no upgrade
  // entry and stay at 0.
  EXPECT_EQ(bubble->Ps_Nail->frameIndex(), 1);
  EXPECT_EQ(bubble->Ps_Screw->frameIndex(), 0);
}

}  // namespace
