// The cooking and dessert order bubbles and their flying copies: which pictures an order text shows,
// at which look, for a real customer and for every kind of order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tycoon/TycoonPlateChapter.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/ReceiverQuestMover_Dessert.h"
#include "tycoon/chapters/ReceiverQuestMover_Food.h"
#include "tycoon/chapters/ReceiverQuestionUI_Dessert.h"
#include "tycoon/chapters/ReceiverQuestionUI_Food.h"

namespace {

using namespace plate_test;

// Feeds order texts to the cooking and dessert order views and reads back which of six pictures
// are on. One test hands every kind of order straight to the first slot's bubble and flying copy
// on a stage that was entered but not started. The other starts the stage and lets a customer
// bring three orders, so the texts come from the game itself and the looks from the player's
// upgrades. Both reach the pictures through one lookup that works for all four view classes.
const PlateChapterTable* const kChapters[] = {&PlateChapterTable::Cooking(), &PlateChapterTable::Dessert()};

// Tries the four chapter classes in turn and returns a pointer into the view itself, so it is
// valid for as long as the view lives. A view of another class, or a null one, gives null, which
// the first test uses to prove that the scene holds the chapter's own classes.
template <typename T>
const PlateOrderPictures* Pictures(T* view) {
  if (auto* food = dynamic_cast<ReceiverQuestionUI_Food*>(view)) return &food->pictures;
  if (auto* dessert = dynamic_cast<ReceiverQuestionUI_Dessert*>(view)) return &dessert->pictures;
  if (auto* food = dynamic_cast<ReceiverQuestMover_Food*>(view)) return &food->pictures;
  if (auto* dessert = dynamic_cast<ReceiverQuestMover_Dessert*>(view)) return &dessert->pictures;
  return nullptr;
}

bool On(engine::GameObject* object) { return object && object->activeSelf(); }

// What a set of pictures shows: drink, first plate, its side dish, second plate, its side dish, extra.
std::vector<bool> Shown(const PlateOrderPictures& p) {
  // A side dish counts only while its plate group is on, since its own flag says nothing about a
  // hidden parent. The order of the six entries must match the lists in kOrders.
  return {p.drink.Shown(),
          On(p.plateGroup[0]),
          On(p.plateGroup[0]) && p.sideDish[0].Shown(),
          On(p.plateGroup[1]),
          On(p.plateGroup[1]) && p.sideDish[1].Shown(),
          On(p.extraGroup)};
}

struct OrderCase {
  const char* order;
  std::vector<bool> shown;
};

// The first field picks the side, 1 for the first and 0 for the second; the next three are bowl,
// main dish and side dish, then come drink and extra. So 0|1|1|1|0|0 is a second-side plate with
// its side dish, while the drink's leading 0 brings no plate because its bowl and main dish are 0
// too.
const std::vector<OrderCase> kOrders = {
    {"1|1|1|0|0|0", {false, true, false, false, false, false}},
    {"1|1|1|1|0|0", {false, true, true, false, false, false}},
    {"0|1|1|0|0|0", {false, false, false, true, false, false}},
    {"0|1|1|1|0|0", {false, false, false, true, true, false}},
    {"0|0|0|0|1|0", {true, false, false, false, false, false}},
    {"0|0|0|0|0|1", {false, false, false, false, false, true}},
};

TEST(TycoonPlateBubbles, EachOrderShowsItsPicturesInTheBubbleAndInTheFlyingCopy) {
  for (const PlateChapterTable* chapter : kChapters) {
    SCOPED_TRACE(IsCooking(*chapter) ? "cooking" : "dessert");
    PlateStage stage(*chapter);
    ASSERT_TRUE(stage.entered);
    Tycoon_Receiver* slot = stage.kit.Slot(0);
    ASSERT_TRUE(slot && !slot->QuestionUI.empty() && !slot->QuestionMoveUI.empty());
    ReceiverQuestionUI* bubble = slot->QuestionUI[0];
    ReceiverQuestionMover* mover = slot->QuestionMoveUI[0];
    ASSERT_TRUE(Pictures(bubble) && Pictures(mover)) << "the chapter's own classes";
    bubble->Initialize();
    mover->Initialize();
    for (const OrderCase& c : kOrders) {
      SCOPED_TRACE(c.order);
      bubble->SetOff();
      // Checking the hidden state before each draw shows that nothing from the previous case can
      // pass for this one.
      EXPECT_EQ(Shown(*Pictures(bubble)), std::vector<bool>(6, false));
      bubble->Refresh(c.order);
      EXPECT_EQ(Shown(*Pictures(bubble)), c.shown);
      mover->SetOffCallback();
      mover->MoveCallback(c.order);
      EXPECT_EQ(Shown(*Pictures(mover)), c.shown);
    }
  }
}

TEST(TycoonPlateBubbles, ACustomersOrderIsDrawnAtThePlayersLooks) {
  for (const PlateChapterTable* chapter : kChapters) {
    SCOPED_TRACE(IsCooking(*chapter) ? "cooking" : "dessert");
    // A plate of the first side with its side dish, a second-side plate, the drink.
    // The first side's bowl two levels up.
    StageOptions options = StageOptions().Sequence("0~2_3_5_60_1-1~60");
    // The stage writes these levels into the profile before it enters the scene, so the views find
    // them there when they are set up.
    options.upgrades = {{chapter->bowlSource[0], 2}};
    PlateStage stage(*chapter, options);
    ASSERT_TRUE(stage.entered);
    const int raised = TycoonCV::UpgradeItemSpriteIndex(chapter->bowlSource[0]);
    // The other looks are expected to be 0, so the raised one must differ from 0 to be told apart.
    ASSERT_GT(raised, 0);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.CustomerWaits());
    const Tycoon_Receiver* slot = stage.kit.Slot(0);
    ASSERT_GE(slot->QuestionUI.size(), 3u);
    // Orders 2, 3 and 5 of the sequence fill bubbles 0, 1 and 2 in that order. The parentheses
    // keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(Shown(*Pictures(slot->QuestionUI[0])), (std::vector<bool>{false, true, true, false, false, false}));
    EXPECT_EQ(Shown(*Pictures(slot->QuestionUI[1])), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(Shown(*Pictures(slot->QuestionUI[2])), (std::vector<bool>{true, false, false, false, false, false}));
    for (int i = 0; i < 3; ++i) {
      const PlateOrderPictures& p = *Pictures(slot->QuestionUI[static_cast<std::size_t>(i)]);
      // Looks are set on hidden pictures as well: bubble 2 shows just the drink, yet its first
      // bowl has the raised look.
      EXPECT_EQ(p.bowl[0].Look(), raised) << "the raised bowl in every bubble";
      EXPECT_EQ(p.bowl[1].Look(), 0);
      EXPECT_EQ(p.main[0].Look(), 0);
    }
  }
}

}  // namespace
