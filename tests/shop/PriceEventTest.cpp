// The timed price events: their prices and badges, the "Event" chart as the game reads it, the watch
// that downloads again when a running event ends, the sale-window queue, the lobby's icon row and the
// countdown bubble.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/text/TextMesh.h"
#include "house/FurnitureSkinBtnContainer.h"
#include "shell/ResolutionController.h"
#include "story/Popup_WaitQuest.h"
#include "shell/TextMeshProTimer.h"
#include "shop/QuillbitEventIconSpawner.h"
#include "shop/QuillbitEventManager.h"
#include "shop/QuillbitEventTimer.h"
#include "shop/QuillbitEventTimerButton.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Json;
using ET = QuillbitEventType;
using PT = QuillbitPurchaseEventType;

engine::DateTime Now() { return engine::DeviceClock::Now(); }

// One chart row as the service serves it: every cell a typed string.
Json Row(std::initializer_list<std::pair<const char*, std::string>> cells) {
  Json row = Json::object();
  for (const auto& [column, text] : cells) row[column] = {{"S", text}};
  return row;
}
std::string Hour(engine::DateTime at) { return at.ToString("yyyyMMddHH"); }

class PriceEvent : public ::testing::Test {
 protected:
  test::GameHarness game;
  QuillbitEventManager* events =
      engine::GameObject::Create("QuillbitEventManager")->AddComponent<QuillbitEventManager>();
};

TEST_F(PriceEvent, PricesBadgesAndTimeLeftFollowTheEventOfTheirKind) {
  const struct {
    float value;
    bool running;
    int base, price;
    const char* badge;
  } cases[] = {
      {0.5f, true, 25, 12, "-50%"},    // 12.5 rounds to even
      {0.5f, true, 27, 14, "-50%"},    // 13.5 rounds to even
      {0.3f, true, 150, 105, "-30%"},  // single precision: 0.7 x 150 is 105, not 104.99...
      {1.5f, true, 10, 15, "x1.5"},
      {2.0f, true, 10, 20, "x2"},
      {1.0f, true, 40, 0, "-100%"},    // exactly 1 is a full discount
      {0.125f, true, 8, 7, "-12.5%"},
      {0.3f, false, 150, 150, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.running ? " running" : " over"));
    const engine::DateTime start = c.running ? Now().AddHours(-1) : Now().AddHours(-5);
    events->Events = {{ET::DiscountFurniture, {start, Now().AddHours(c.running ? 1 : -1), c.value}}};
    EXPECT_EQ(events->ApplyPrice(ET::DiscountFurniture, c.base), c.price);
    EXPECT_EQ(events->GetEventValueText(ET::DiscountFurniture), c.badge);
    EXPECT_EQ(events->IsAvailable(ET::DiscountFurniture), c.running);
    // Another kind is untouched.
    EXPECT_EQ(events->ApplyPrice(ET::DiscountQuest, c.base), c.base);
    EXPECT_EQ(events->GetEventValueText(ET::DiscountQuest), "");
  }

  // Time left counts to the end, halves to even, and goes on below 0 once the event is over.
  events->Events = {{ET::DiscountItem, {Now().AddHours(-2), Now().AddSeconds(90.5), 0.3f}},
                    {ET::DiscountPet, {Now().AddHours(-2), Now().AddSeconds(91.5), 0.3f}},
                    {ET::InfinityEnergy, {Now().AddHours(-2), Now().AddSeconds(-3600), 0.0f}}};
  EXPECT_EQ(events->RemainSeconds(ET::DiscountItem), 90);
  EXPECT_EQ(events->RemainSeconds(ET::DiscountPet), 92);
  EXPECT_EQ(events->RemainSeconds(ET::InfinityEnergy), -3600);
  EXPECT_FALSE(events->IsAvailable(ET::InfinityEnergy));
  EXPECT_EQ(events->RemainSeconds(ET::DiscountQuest), 0);
}

TEST_F(PriceEvent, TheChartIsReadUpToABadRowAndOnlyAWholeReadingRefreshes) {
  engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 11, 30), 0);
  const std::string yesterday = Hour(Now().AddDays(-1)), soon = Hour(Now().AddHours(2));
  struct {
    const char* what;
    Json badRow;
    std::size_t kept;
  } cases[] = {
      {"a repeated type", Row({{"type", "4"}, {"start", yesterday}, {"end", soon}, {"val", "0.1"}}), 2},
      {"a missing column", Row({{"type", "1"}, {"start", yesterday}, {"end", soon}}), 2},
      {"a type that is not a number", Row({{"type", "one"}, {"start", yesterday}, {"end", soon}, {"val", "0.1"}}), 2},
      {"a value that is not a number", Row({{"type", "1"}, {"start", yesterday}, {"end", soon}, {"val", "30%"}}), 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    events->Events.clear();
    Json rows = Json::array({Row({{"type", "4"}, {"start", yesterday}, {"end", soon}, {"val", "0.3"}}),
                             Row({{"type", "0"}, {"start", "tomorrow"}, {"end", soon}, {"val", "2"}}), c.badRow,
                             Row({{"type", "6"}, {"start", yesterday}, {"end", soon}, {"val", "0.5"}})});
    events->OnEventChart(rows);
    ASSERT_EQ(events->Events.size(), c.kept);
    EXPECT_FLOAT_EQ(events->Events[ET::DiscountItem].Value, 0.3f) << "the first row of the type stays";
    // An unreadable start is the year 2000 for that field alone: the event runs until its end.
    EXPECT_EQ(events->Events[ET::IncreasePetCareCandy].StartDate, engine::DateTime(2000, 1, 1));
    EXPECT_TRUE(events->IsAvailable(ET::IncreasePetCareCandy));
    EXPECT_FALSE(events->IsAvailable(ET::DiscountPetDeco));
    EXPECT_TRUE(game.Logged("chart \"Event\" row 2"));
    // No watch started: the end passes without a new download (which would empty the events).
    engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 13, 0, 1), 0);
    game.RunFor(1.5);
    EXPECT_EQ(events->Events.size(), c.kept);
    engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 11, 30), 0);
    game.ClearLogs();
  }
}

TEST_F(PriceEvent, AnAnswerRefreshesTheBadgesOfTheScreensThatExist) {
  // A furniture skin button and the quest wait popup, as their screens left them.
  auto* skin = engine::GameObject::Create("Skin")->AddComponent<FurnitureSkinBtnContainer>();
  auto* wait = engine::GameObject::Create("Wait")->AddComponent<Popup_WaitQuest>();
  for (auto [badge, text] : {std::pair{&skin->Go_Discount, &skin->Text_Discount}, {&wait->Go_Discount, &wait->Text_Discount}}) {
    *badge = engine::GameObject::Create("Go_Discount");
    *text = (*badge)->AddComponent<engine::TextMesh>();
    (*badge)->SetActive(false);
  }
  const std::string start = Hour(Now().AddHours(-1)), end = Hour(Now().AddHours(3));
  events->OnEventChart(Json::array({Row({{"type", "1"}, {"start", start}, {"end", end}, {"val", "0.25"}}),
                                    Row({{"type", "3"}, {"start", start}, {"end", end}, {"val", "0.5"}})}));
  EXPECT_TRUE(skin->Go_Discount->activeSelf());
  EXPECT_EQ(skin->Text_Discount->text(), "-25%");
  EXPECT_TRUE(wait->Go_Discount->activeSelf());
  EXPECT_EQ(wait->Text_Discount->text(), "-50%");
  // The next download's answer no longer holds the quest discount.
  events->DownLoadValues();
  events->OnEventChart(Json::array({Row({{"type", "1"}, {"start", start}, {"end", end}, {"val", "0.25"}})}));
  EXPECT_TRUE(skin->Go_Discount->activeSelf());
  EXPECT_FALSE(wait->Go_Discount->activeSelf());
}

TEST_F(PriceEvent, TheWatchDownloadsAgainAtTheEarliestEndOfARunningEvent) {
  // Running events end at 12:00 and 15:00; one that has not started ends at 11:00 tomorrow.
  engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 11, 59, 57), 0);
  const Json rows = Json::array({Row({{"type", "4"}, {"start", "2026122800"}, {"end", "2026122815"}, {"val", "0.3"}}),
                                 Row({{"type", "0"}, {"start", "2026122700"}, {"end", "2026122812"}, {"val", "2"}}),
                                 Row({{"type", "1"}, {"start", "2026122813"}, {"end", "2026122911"}, {"val", "0.2"}})});
  events->OnEventChart(rows);
  game.RunFor(2.5);
  EXPECT_EQ(events->Events.size(), 3u) << "12:00 has not come";
  engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 12, 0, 0), 0);
  game.RunFor(1.05);
  EXPECT_TRUE(events->Events.empty()) << "downloaded again at 12:00";

  // The new answer watches 15:00, not the furniture sale that starts at 13:00.
  events->OnEventChart(rows);
  engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 14, 59, 58), 0);
  game.RunFor(1.05);
  EXPECT_EQ(events->Events.size(), 3u);
  engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 15, 0, 0), 0);
  game.RunFor(1.05);
  EXPECT_TRUE(events->Events.empty());
}

TEST_F(PriceEvent, SaleRequestsWaitForTheAnswerAndAreServedInOrderThenAnsweredAtOnce) {
  events->DoDownloadPurchaseEvt = true;  // a download waits for its answer
  events->DownLoadPurchaseValues();      // and another does not start over
  std::vector<std::string> served;
  events->GetPurchaseProductEvent(PT::Fox, [&](QuillbitEvent window) {
    served.push_back("fox " + Hour(window.EndDate));
  });
  events->GetPurchaseProductEvent(PT::Reindeer, [](QuillbitEvent) { throw std::runtime_error("broken offer"); });
  events->GetPurchaseProductEvent(PT::Ostrich, [&](QuillbitEvent window) {
    served.push_back(std::string("ostrich ") + (window.IsAvailable() ? "running" : "never"));
  });
  events->GetAllPurchaseProductEvent([&](PT type, QuillbitEvent) { served.push_back("all " + std::to_string(int(type))); });
  EXPECT_TRUE(served.empty());
  EXPECT_EQ(events->ShowEvtProductQueue.size(), 6u);

  const std::string start = Hour(Now().AddHours(-1)), end = Hour(Now().AddHours(5));
  events->OnPurchaseEventChart(Json::array({Row({{"type", "1"}, {"start", start}, {"end", end}}),
                                            Row({{"type", "1"}, {"start", start}, {"end", "2030010100"}}),
                                            Row({{"type", "0"}, {"start", start}, {"end", end}})}));
  EXPECT_FALSE(events->DoDownloadPurchaseEvt);
  // The first row of a type wins; the broken callback is swallowed; the lobby's single request for a
  // kind without a row is answered with a window that never runs; the list names the kinds held.
  EXPECT_EQ(served, (std::vector<std::string>{"fox " + end, "ostrich never", "all 0", "all 1"}));
  EXPECT_TRUE(game.Logged("broken offer"));
  EXPECT_TRUE(events->ShowEvtProductQueue.empty());
  ASSERT_EQ(events->purchase_events.size(), 2u);
  EXPECT_EQ(events->purchase_events[0].first, PT::Fox);

  served.clear();
  events->GetPurchaseProductEvent(PT::Fox, [&](QuillbitEvent window) { served.push_back("fox " + Hour(window.EndDate)); });
  events->GetAllPurchaseProductEvent([&](PT type, QuillbitEvent) { served.push_back("all " + std::to_string(int(type))); });
  EXPECT_EQ(served, (std::vector<std::string>{"fox " + end, "all 1", "all 0"})) << "at once, in row order";
}

TEST_F(PriceEvent, ABadSaleRowOrNoAnswerStillEndsTheDownload) {
  events->DoDownloadPurchaseEvt = true;
  int answers = 0;
  events->GetPurchaseProductEvent(PT::Reindeer, [&](QuillbitEvent window) { answers += window.IsAvailable() ? 10 : 1; });
  const std::string start = Hour(Now().AddHours(-1)), end = Hour(Now().AddHours(5));
  events->OnPurchaseEventChart(Json::array({Row({{"type", "0"}, {"start", start}, {"end", end}}),
                                            Row({{"type", "x"}, {"start", start}, {"end", end}}),
                                            Row({{"type", "2"}, {"start", start}, {"end", end}})}));
  EXPECT_FALSE(events->DoDownloadPurchaseEvt);
  EXPECT_EQ(answers, 10) << "the rows before the bad one serve";
  EXPECT_EQ(events->purchase_events.size(), 1u);
  EXPECT_TRUE(game.Logged("chart \"PurchaseEvent\" row 1"));

  // Without a backend the download answers as no data: the flag clears and a later list waits.
  events->DownLoadPurchaseValues();
  EXPECT_FALSE(events->DoDownloadPurchaseEvt);
  EXPECT_TRUE(events->purchase_events.empty());
  int listed = 0;
  events->GetAllPurchaseProductEvent([&](PT, QuillbitEvent) { ++listed; });
  EXPECT_EQ(events->ShowEvtProductQueue.size(), 3u);
  events->GetPurchaseProductEvent(PT::Fox, [&](QuillbitEvent) { ++answers; });
  EXPECT_EQ(answers, 11) << "no answer is outstanding: a single request is answered at once";
  EXPECT_EQ(listed, 0);
}

// The icon row and the bubble as the lobby builds them, on their own.
class PriceEventIcons : public PriceEvent {
 protected:
  QuillbitEventIconSpawner* row = nullptr;
  QuillbitEventTimer* bubble = nullptr;
  std::vector<QuillbitEventTimerButton*> buttons;

  void SetUp() override {
    auto* object = engine::GameObject::Create("Row");
    row = object->AddComponent<QuillbitEventIconSpawner>();
    row->Go_Parent = object;
    for (int kind = 0; kind < 7; ++kind) {
      auto* icon = engine::GameObject::Create("Icon" + std::to_string(kind), object->transform());
      auto* text = engine::GameObject::Create("Text_Value", icon->transform())->AddComponent<engine::TextMesh>();
      buttons.push_back(icon->AddComponent<QuillbitEventTimerButton>());
      buttons.back()->type = static_cast<ET>(kind);
      row->Icons.push_back({static_cast<ET>(kind), icon->transform(), text});
    }
    auto* box = engine::GameObject::Create("Bubble");
    bubble = box->AddComponent<QuillbitEventTimer>();
    for (QuillbitEvtTimerItem* item : {&bubble->left, &bubble->right}) {
      auto* side = engine::GameObject::Create("Side", box->transform());
      item->tf = side->transform();
      item->timer = side->AddComponent<TextMeshProTimer>();
      item->timer->TMPRO = side->AddComponent<engine::TextMesh>();
    }
    game.Step();
  }
  bool Shown(int kind) const { return row->Icons[kind].Tf_Icon->gameObject()->activeSelf(); }
  float X(int kind) const { return row->Icons[kind].Tf_Icon->position().x; }
};

TEST_F(PriceEventIcons, RunningEventsStandFromTheLeftInRowOrderWithTheirBadges) {
  const float rate = ResolutionController::MainUIScaleRate, s = ResolutionController::Scale();
  EXPECT_FLOAT_EQ(row->Interval, 100.0f * rate);
  EXPECT_FLOAT_EQ(row->transform()->localScale().x, rate);
  events->Events = {{ET::DiscountFurniture, {Now().AddHours(-1), Now().AddHours(1), 0.2f}},
                    {ET::DiscountItem, {Now().AddHours(-1), Now().AddHours(3), 0.3f}},
                    {ET::DiscountPet, {Now().AddHours(1), Now().AddHours(3), 0.3f}}};  // not yet
  row->SetIcons();
  EXPECT_EQ(row->appearIconCount, 2);
  for (int kind : {0, 2, 3, 5, 6}) EXPECT_FALSE(Shown(kind)) << kind;
  ASSERT_TRUE(Shown(1) && Shown(4));
  const float first = -engine::Screen::width / 2.0f + row->Interval * 0.7f * s;
  EXPECT_FLOAT_EQ(X(1), first);
  EXPECT_FLOAT_EQ(X(4), first + row->Interval * s);
  // The screen is wider than 1.7: 170 from the top edge.
  EXPECT_FLOAT_EQ(row->Icons[1].Tf_Icon->position().y, engine::Screen::height / 2.0f - rate * 170.0f * s);
  EXPECT_FLOAT_EQ(row->Icons[1].Tf_Icon->position().z, -200.0f);
  EXPECT_EQ(row->Icons[1].Text_Value->text(), "-20%");
  EXPECT_EQ(row->Icons[4].Text_Value->text(), "-30%");

  // Once the furniture sale is over (not yet downloaded again) the next layout closes up.
  engine::DeviceClock::Advance(2 * 3600);
  row->SetIcons();
  EXPECT_FALSE(Shown(1));
  EXPECT_TRUE(Shown(2));
  EXPECT_FLOAT_EQ(X(2), first) << "the pet sale has begun and comes first";
  EXPECT_FLOAT_EQ(X(4), first + row->Interval * s);

  row->Hide(true);
  EXPECT_FALSE(row->gameObject()->activeSelf());
  row->Hide(false);
  EXPECT_TRUE(row->gameObject()->activeSelf());
}

TEST_F(PriceEventIcons, TheBubbleStaysOpenWhileTheFingerIsDown) {
  events->Events = {{ET::DiscountItem, {Now().AddHours(-1), Now().AddSeconds(125), 0.3f}},
                    {ET::DiscountPet, {Now().AddHours(-1), Now().AddSeconds(-5), 0.3f}}};
  engine::Input::InjectTouch(0, {100, 100}, engine::TouchPhase::Began);
  game.Step();
  buttons[4]->OpenTimer();
  EXPECT_TRUE(bubble->IsShowing);
  EXPECT_TRUE(bubble->right.IsOn);
  buttons[2]->IsShowLeftDir = true;
  buttons[2]->OpenTimer();  // ignored while one is open
  EXPECT_FALSE(bubble->left.IsOn);
  game.RunFor(0.3);
  EXPECT_FLOAT_EQ(bubble->right.tf->localScale().x, 0.8f);
  EXPECT_EQ(bubble->right.timer->TMPRO->text(), "02:05");
  EXPECT_TRUE(bubble->IsShowing) << "the finger is still down";

  engine::Input::InjectTouch(0, {100, 100}, engine::TouchPhase::Ended);
  game.Step();
  game.RunFor(0.3);
  EXPECT_FALSE(bubble->IsShowing);
  EXPECT_FALSE(bubble->right.IsOn);
  EXPECT_FLOAT_EQ(bubble->right.tf->localScale().x, 0.0f);

  // An event with no time left opens the bubble without a countdown.
  engine::Input::InjectTouch(0, {100, 100}, engine::TouchPhase::Began);
  game.Step();
  bubble->left.timer->TMPRO->SetText("");
  buttons[2]->OpenTimer();
  game.RunFor(1.2);
  EXPECT_TRUE(bubble->left.IsOn);
  EXPECT_EQ(bubble->left.timer->TMPRO->text(), "");
  // A finished download closes it.
  events->OnEventChart(Json::array());
  EXPECT_FALSE(bubble->IsShowing);
  EXPECT_FALSE(bubble->left.IsOn);
  engine::Input::InjectTouch(0, {100, 100}, engine::TouchPhase::Ended);
  game.Step();
}

}  // namespace
