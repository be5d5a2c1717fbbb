// The flower pot and seafood chapters' order bubbles and their flying copies on the shipped scenes:
// order texts to the groups and layers shown, and the hiding between two orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "house/SpriteSwitcher.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "tests/tycoon/TycoonLayeredPlateFixture.h"
#include "tycoon/ReceiverQuestionMover.h"
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/LayeredPlateOrderView.h"

namespace {

using namespace layered_plate_test;

// Turns what an order view shows into one line of text and compares it with the line expected for
// an order text, for the bubble and its flying copy in both chapters. The views come from the
// first customer slot of an entered stage and get their order texts directly, so no customer has
// to arrive. A view can keep an item from the order before, so it is hidden between orders except
// where that carry-over is the point. The last test checks looks instead, which follow the upgrade
// levels in the shared user profile.
bool Shown(const engine::Component* part) { return part && part->gameObject()->activeSelf(); }
bool Shown(const engine::GameObject* object) { return object && object->activeSelf(); }

// What a view shows, in one line: "plate F..2 O1.3 S.2 | processed | auto plain dressed".
std::string Picture(const LayeredPlateOrderView& v, bool seafood) {
  // Parts after the plate bring their own leading space, so a view without a plate gives a line
  // that starts with a space and a fully hidden view gives an empty line.
  std::string line;
  if (Shown(v.plateGroup)) {
    line += "plate F";
    // Each layer keeps its own column: index 2 prints as 3 when shown and as a dot when hidden.
    for (int i = 0; i < 3; ++i) line += Shown(v.firsts[i]) ? char('1' + i) : '.';
    line += " O";
    for (int i = 0; i < 3; ++i) line += Shown(v.optionals[i]) ? char('1' + i) : '.';
    line += " S";
    for (int i = 0; i < 2; ++i) line += Shown(v.subs[i]) ? char('1' + i) : '.';
  }
  if (Shown(v.processed)) line += " processed";
  if (Shown(v.autoGroup)) {
    line += " auto";
    // The plain pot is read for the flower pot chapter alone, so an undressed seafood item prints
    // just "auto".
    if (!seafood && Shown(v.plainPot)) line += " plain";
    if (Shown(v.dressed)) line += " dressed";
  }
  return line;
}

TEST(TycoonLayeredPlateViews, OrderTextsDrawTheirGroupsAndLayersInBubbleAndMoverAlike) {
  struct Case {
    const char* text;
    const char* plants;
    const char* seafood;
  };
  // The fields are the first layer's index, three optional flags, the sub layer's index, the
  // processed flag and the state of the auto item, with -1 for none. So 2|1|0|1|1|0|-1 shows first
  // layer 3, optionals 1 and 3 and sub layer 2, with neither a processed nor an auto item.
  const std::vector<Case> cases = {
      {"0|0|0|0|-1|0|-1", "plate F1.. O... S..", "plate F1.. O... S.."},
      {"2|1|0|1|1|0|-1", "plate F..3 O1.3 S.2", "plate F..3 O1.3 S.2"},
      {"1|0|1|0|0|0|-1", "plate F.2. O.2. S1.", "plate F.2. O.2. S1."},
      {"-1|0|0|0|-1|1|-1", " processed", " processed"},
      {"-1|0|0|0|-1|0|0", " auto plain", " auto"},
      {"-1|0|0|0|-1|0|1", " auto dressed", " auto dressed"},
  };
  for (const Side side : kSides) {
    Chapter chapter(side, 0, "1~60");
    ASSERT_TRUE(chapter.entered);
    Tycoon_Receiver& slot = *chapter.kit.Slot(0);
    ReceiverQuestionUI* bubble = slot.QuestionUI.at(0);
    ReceiverQuestionMover* mover = slot.QuestionMoveUI.at(0);
    auto* bubbleView = dynamic_cast<LayeredPlateOrderView*>(bubble);
    auto* moverView = dynamic_cast<LayeredPlateOrderView*>(mover);
    ASSERT_TRUE(bubbleView && moverView) << side.name() << ": the scene names the chapter's view classes";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(side.name()) + " " + c.text);
      // Drawing a plate does not take away a processed item left from before, so every case starts
      // from a hidden view.
      bubble->SetOffCallback();
      bubble->Refresh(c.text);
      EXPECT_EQ(Picture(*bubbleView, side.seafood), side.seafood ? c.seafood : c.plants);
      mover->SetOffCallback();
      mover->MoveCallback(c.text);
      EXPECT_EQ(Picture(*moverView, side.seafood), side.seafood ? c.seafood : c.plants);
    }
  }
}

TEST(TycoonLayeredPlateViews, APlateDrawLeavesTheSimpleItemAloneSoTheViewIsHiddenBetweenOrders) {
  for (const Side side : kSides) {
    SCOPED_TRACE(side.name());
    Chapter chapter(side, 0, "1~60");
    ASSERT_TRUE(chapter.entered);
    ReceiverQuestionUI* bubble = chapter.kit.Slot(0)->QuestionUI.at(0);
    auto& view = *dynamic_cast<LayeredPlateOrderView*>(bubble);
    bubble->Refresh("-1|0|0|0|-1|1|-1");
    // The sixth field is 0 here, yet that does not switch off the processed item the previous text
    // switched on.
    bubble->Refresh("0|1|0|0|-1|0|-1");
    EXPECT_EQ(Picture(view, side.seafood), "plate F1.. O1.. S.. processed") << "without hiding, both stay";
    bubble->SetOff();
    EXPECT_EQ(Picture(view, side.seafood), "");
    bubble->Refresh("-1|0|0|0|-1|0|1");
    EXPECT_EQ(Picture(view, side.seafood), " auto dressed");
  }
}

TEST(TycoonLayeredPlateViews, EveryLevelledLayerTakesItsStationsLook) {
  for (const Side side : kSides) {
    SCOPED_TRACE(side.name());
    const LayeredPlateChapter& t = side.table();
    Chapter chapter(side, 0, "1~60");
    ASSERT_TRUE(chapter.entered);
    auto& view = *dynamic_cast<LayeredPlateOrderView*>(chapter.kit.Slot(0)->QuestionUI.at(0));
    // Level 2 for every station of the chapter, then the views initialised anew.
    const std::vector<std::pair<SpriteSwitcher*, TycoonObjectType>> layers = {
        {view.base, t.baseStation},           {view.firsts[2], t.firstStations[2]},
        {view.optionals[1], t.optionalStations[1]}, {view.subs[1], t.subStations[1]},
        {view.processed, t.processedItem},    {view.autoItem, t.autoItem},
        {view.dressed, t.dressStation}};
    for (const auto& [layer, type] : layers) {
      ASSERT_TRUE(layer);
      UserManager::user->TycoonUpgradeInfo.emplace_back(t.game, type, 2);
    }
    // The stage was entered before the levels were written, so the bubble has to read them again.
    chapter.kit.Slot(0)->QuestionUI.at(0)->InitCallback();
    for (const auto& [layer, type] : layers) {
      // A look of 0 would let the comparison below pass without showing that the level had any
      // effect.
      ASSERT_GT(LayeredPlateChapter::Look(type), 0);
      EXPECT_EQ(layer->Index, LayeredPlateChapter::Look(type)) << TycoonObjectTypeName(type);
    }
  }
}

}  // namespace
