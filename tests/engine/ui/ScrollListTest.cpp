/*
 * Checks how a scroll list places its rows, scrolls and passes touches on to them. The list is
 * centred on the world origin, and a row's place follows from the lengths before it, the spacing
 * and the scroll offset, which runs from 0 to the content length minus the view length. Scrolls
 * over time and drags move on in game.Step(), while a scroll with zero duration and ScrollListTo
 * take effect at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/ScrollList.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::ui::ListItem;
using engine::ui::ListOrientation;
using engine::ui::ScrollList;

struct Row : ListItem {
  explicit Row(engine::Vec2 size) : ListItem(size) {}
};

// The view is 300 by 250, so at offset 0 the first row's top is at y = 125. The list is made in
// SetUp, after the harness member exists.
struct Lists : ::testing::Test {
  test::GameHarness game{{.registerScenes = false}};
  ScrollList* list = nullptr;

  void SetUp() override {
    list = engine::GameObject::Create("List")->AddComponent<ScrollList>();
    list->SetViewableArea(300, 250);
  }
  Row* MakeRow(const std::string& name, float height = 100) {
    return engine::GameObject::Create(name)->AddComponent<Row>(engine::Vec2{300, height});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < list->Count(); ++i) names.push_back(list->GetItem(i)->gameObject()->name());
    return names;
  }
  // A position is a row's centre, so half the height is added to get its top edge. The index must
  // be that of an existing row.
  float RowTopOnScreen(int index) const {
    const ListItem* item = list->GetItem(index);
    return item->transform()->position().y + item->size().y * 0.5f;
  }
};

TEST_F(Lists, RowsInsertAtAnIndexAndLayOutFromTheTop) {
  list->SetItemSpacing(10);
  list->AddItem(MakeRow("A"));
  list->AddItem(MakeRow("C", 50));
  list->InsertItem(MakeRow("B"), 1);
  list->InsertItem(MakeRow("Z"), 99);  // clamped to the end
  // A negative index is clamped to the front.
  list->InsertItem(MakeRow("First"), -3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"First", "A", "B", "C", "Z"}));
  for (int i = 0; i < list->Count(); ++i) {
    EXPECT_EQ(list->GetItem(i)->index(), i);
    EXPECT_EQ(list->GetItem(i)->transform()->parent(), list->content());
  }
  EXPECT_FLOAT_EQ(RowTopOnScreen(0), 125);
  // 125 - 100 - 10 = 15. In the same way C starts at -205, and as it is just 50 high, Z follows at
  // -205 - 50 - 10 = -265.
  EXPECT_FLOAT_EQ(RowTopOnScreen(1), 15);
  EXPECT_FLOAT_EQ(RowTopOnScreen(3), -205);
  EXPECT_FLOAT_EQ(RowTopOnScreen(4), -265);
  EXPECT_FLOAT_EQ(list->contentLength(), 4 * 100 + 50 + 4 * 10);
  EXPECT_FLOAT_EQ(list->maxOffset(), 490 - 250);

  // A row that grows is laid out again on refresh.
  list->GetItem(0)->SetSize({300, 200});
  list->RepositionItems();
  // The first row is now 200 high: 125 - 200 - 10 = -85.
  EXPECT_FLOAT_EQ(RowTopOnScreen(1), -85);
}

TEST_F(Lists, ScrollingToARowIsLinearOverTimeAndStopsAtTheEndOfTheRange) {
  for (int i = 0; i < 6; ++i) list->AddItem(MakeRow("R" + std::to_string(i)));
  // Six rows of 100 make 600, less the view of 250.
  EXPECT_FLOAT_EQ(list->maxOffset(), 350);

  list->ScrollToItem(2, 0.2f);
  game.Step(0.05f);
  // Row 2 starts at offset 200, and 0.05 s of 0.2 s is a quarter of the way.
  EXPECT_NEAR(list->scrollOffset(), 50, 1e-3);
  game.Steps(3, 0.05f);
  EXPECT_NEAR(list->scrollOffset(), 200, 1e-3);
  EXPECT_FALSE(list->scrolling());
  EXPECT_NEAR(RowTopOnScreen(2), 125, 1e-3);

  // The last row cannot come to the top: the list stops at its end.
  list->ScrollToItem(5, 0);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 350);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 1);
  // Scrolls run on unscaled time, so they go on under a paused game.
  game.engine().time().timeScale = 0;
  list->ScrollToItem(0, 0.1f);
  game.Steps(3, 0.05f);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
  game.engine().time().timeScale = 1;

  list->ScrollListTo(0.5f);
  // ScrollListTo takes a fraction of the range: 0.5 * 350 = 175.
  EXPECT_FLOAT_EQ(list->scrollOffset(), 175);
  list->ScrollToStart();
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
  list->ScrollToItem(17, 0.2f);  // no such row: nothing
  EXPECT_FALSE(list->scrolling());
}

TEST_F(Lists, ClearingDestroysOrReleasesRowsAndResetsTheOffset) {
  // A Ref turns false once its object is destroyed, so the rows can still be asked about after the
  // list lets go of them.
  std::vector<engine::Ref<engine::GameObject>> rows;
  for (int i = 0; i < 4; ++i) {
    Row* row = MakeRow("R" + std::to_string(i));
    rows.emplace_back(row->gameObject());
    list->AddItem(row);
  }
  list->ScrollListTo(1);
  // With false the row is released, not destroyed: it loses its parent and lives on.
  list->RemoveItem(0, false);
  EXPECT_EQ(rows[0]->transform()->parent(), nullptr);
  EXPECT_EQ(list->Count(), 3);
  // Three rows leave a range of 300 - 250 = 50, so the offset of 150 is pulled back to it.
  EXPECT_FLOAT_EQ(list->scrollOffset(), 50);  // kept in the smaller range

  list->ClearList(true);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_FLOAT_EQ(list->scrollOffset(), 0);
  // The destroyed rows are looked at after a step, which gives the engine a frame to remove them.
  game.Step();
  EXPECT_TRUE(rows[0]);
  EXPECT_FALSE(rows[1]);
  EXPECT_FALSE(rows[3]);
  // A row destroyed from outside drops out of the list.
  Row* lone = MakeRow("Lone");
  list->AddItem(lone);
  list->AddItem(MakeRow("Other"));
  engine::Destroy(lone->gameObject());
  // No step is needed here: the list leaves the row out right after Destroy.
  EXPECT_EQ(Names(), std::vector<std::string>{"Other"});
}

TEST_F(Lists, HorizontalListsRunLeftToRightAndFollowADrag) {
  list->SetOrientation(ListOrientation::Horizontal);
  list->SetViewableArea(400, 100);
  for (int i = 0; i < 5; ++i) list->AddItem(engine::GameObject::Create("C")->AddComponent<Row>(engine::Vec2{200, 100}));
  // The view's left edge is at -200, so the first 200 wide row has its centre at -100.
  EXPECT_FLOAT_EQ(list->GetItem(0)->transform()->position().x, -100);
  EXPECT_FLOAT_EQ(list->GetItem(1)->transform()->position().x, 100);
  EXPECT_FLOAT_EQ(list->maxOffset(), 600);

  // Finger from the centre 150 pixels to the left: the rows follow it.
  engine::Input::InjectTouch(0, {640, 360}, engine::TouchPhase::Began);
  game.Step();
  engine::Input::InjectTouch(0, {490, 360}, engine::TouchPhase::Moved);
  game.Step();
  engine::Input::InjectTouch(0, {490, 360}, engine::TouchPhase::Ended);
  game.Step();
  EXPECT_FLOAT_EQ(list->scrollOffset(), 150);
  EXPECT_FLOAT_EQ(list->GetItem(0)->transform()->position().x, -250);

  // A drag that starts outside the control area does not scroll.
  engine::Input::InjectTouch(0, {640, 600}, engine::TouchPhase::Began);
  game.Step();
  engine::Input::InjectTouch(0, {100, 600}, engine::TouchPhase::Moved);
  game.Step();
  EXPECT_FLOAT_EQ(list->scrollOffset(), 150);

  list->Hide(true);
  // Hiding the list makes its rows inactive but keeps the size of the view.
  EXPECT_FALSE(list->GetItem(0)->gameObject()->activeInHierarchy());
  EXPECT_EQ(list->viewableWidth(), 400);
  EXPECT_EQ(list->viewableHeight(), 100);
}

// Counts the taps that reach one object, so a test can tell which of several buttons took a touch.
struct Counter : engine::Component {
  int taps = 0;
  void Tap() { ++taps; }
  const engine::HandlerTable& Handlers() const override {
    static const auto table = engine::MakeHandlers<Counter>({{"Tap", &Counter::Tap}});
    return table;
  }
};

// Being drawn in the right place is not enough for a row to be tapped: the touched point must also
// lie inside the view. The button behind fills the screen at z = 100, farther away than the rows,
// and catches what they let through.
TEST_F(Lists, RowsScrolledOutOfTheViewTakeNoTouches) {
  auto* behind = engine::GameObject::Create("Behind");
  behind->transform()->SetPosition({0, 0, 100});
  auto* behindTaps = behind->AddComponent<Counter>();
  behind->AddComponent<engine::ui::Button>("", engine::Vec2{1280, 720})->SetHandler(behindTaps, "Tap");

  std::vector<Counter*> rows;
  for (int i = 0; i < 5; ++i) {
    Row* row = MakeRow("R" + std::to_string(i));
    rows.push_back(row->gameObject()->AddComponent<Counter>());
    row->gameObject()->AddComponent<engine::ui::Button>("", engine::Vec2{300, 100})->SetHandler(rows.back(), "Tap");
    list->AddItem(row);
  }
  // The view is 250 high around the origin: rows 0 and 1 and the top half of row 2 are in it.
  game.Touch(640, 360 + 75);
  game.Touch(640, 360 - 110);
  EXPECT_EQ(rows[0]->taps, 1);
  EXPECT_EQ(rows[2]->taps, 1);
  game.Touch(640, 360 - 140);  // row 2's lower half, below the view: the touch goes past it
  EXPECT_EQ(rows[2]->taps, 1);
  EXPECT_EQ(behindTaps->taps, 1);

  list->ScrollToItem(3, 0);  // as far as the range allows: row 3 spans 75 down to -25
  // World y = 50 was in row 0 before the scroll and is in row 3 now.
  game.Touch(640, 360 + 50);
  EXPECT_EQ(rows[3]->taps, 1);
  EXPECT_EQ(rows[0]->taps, 1);
}

}  // namespace
