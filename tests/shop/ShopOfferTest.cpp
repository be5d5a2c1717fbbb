// The lobby's offers: the timed promotion with its countdown, price and purchase; an event's pet
// package with its price fallbacks and its window; and the offer buttons that count down and hide.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "sdk/purchase/BillingService.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/TextMeshProEndTimer.h"
#include "shell/TextMeshProTimer.h"
#include "shell/TimeWaitManager.h"
#include "shell/Utilities.h"
#include "shop/InAppPurchaseService.h"
#include "shop/Popup_SpecialSale.h"
#include "shop/Popup_SpecialSalePackage.h"
#include "shop/QuillbitEventManager.h"
#include "shop/SpecialBuyBtn.h"
#include "tests/house/LobbyTest.h"
#include "tests/shop/ShopLobbyFixture.h"

namespace {

using PT = QuillbitPurchaseEventType;
using sdk::ScriptedOutcome;

using shop_test::Persistent;
// The purchase service is left out of the constructor. A test starts it with StartPurchases() once
// the store's answers are scripted, because the connection and the product query go out as the
// service starts.
class ShopOffer : public LobbyTest {
 protected:
  ShopOffer() {
    // The billing service is a single shared instance, so it is cleared before anything else is
    // built on it.
    billing.Reset();
    Persistent<BackButtonManager>("BackButtonManager");
    Persistent<TimeWaitManager>("TimeWaitManager");
    events = Persistent<QuillbitEventManager>("QuillbitEventManager");
    SetPlayer(5);
    DayAlreadyGreeted();
  }
  void StartPurchases() {
    service = Persistent<InAppPurchaseService>("InAppPurchaseService");
    Deliver();
  }
  // One answer can lead to a further call, such as the product query after the connection, so a
  // single flush would not be enough. Each round ends with a frame.
  void Deliver() {
    for (int round = 0; round < 4; ++round) {
      billing.Flush();
      game_.Step();
    }
  }
  // The store's price text of a package, through the game's price format.
  std::string PackagePrice(int index) {
    // Call it after StartPurchases(), when the product answer is in and the callback runs at once.
    // Without a product list, or without a package of that index, the result is empty; the tests
    // that need a price assert that it is not.
    std::string price;
    service->Products([&](const InAppProductAnswer& answer) {
      for (const InAppProductInfo& info : answer.products.value_or(std::vector<InAppProductInfo>{}))
        if (info.type == InAppItemType::Package && info.product_index == index)
          price = Localization::LocalizedToPrice(info.local_price);
    });
    return price;
  }
  // Writes the end date in the stored format, which keeps whole seconds. The buttons and the popup
  // take their time from it, so set it before SetSpecialButtons().
  static void SaleEndsIn(int seconds) {
    engine::Prefs::SetString(Popup_SpecialSale::EndDateKey,
                             BackendManager::DateTimeNow().AddSeconds(seconds).ToString("yyyyMMddHHmmss"));
  }
  // The window opened an hour ago, so a positive value gives a running event. A negative one gives
  // an event already over: -0.5 means it ran for half an hour and ended half an hour ago.
  static QuillbitEvent Window(double endHours) {
    QuillbitEvent event;
    event.StartDate = BackendManager::DateTimeNow().AddHours(-1);
    event.EndDate = BackendManager::DateTimeNow().AddHours(endHours);
    return event;
  }

  sdk::purchase::BillingService& billing = sdk::purchase::BillingService::Get();
  // Null until StartPurchases(); PackagePrice() depends on it.
  InAppPurchaseService* service = nullptr;
  QuillbitEventManager* events = nullptr;
};

// Popup and lobby button count towards the same stored end date. The test follows both through a
// pause, then a cancelled and a completed purchase, each checked against that date.
TEST_F(ShopOffer, ThePromotionCountsDownThroughAPauseAndOnceBoughtEndsWithItsButton) {
  StartPurchases();
  SaleEndsIn(90);
  ASSERT_TRUE(Enter());
  SpecialBuyBtn* button = lobby_->SpecialButtons[0];
  lobby_->SetSpecialButtons();
  ASSERT_TRUE(Shown(button->gameObject()));

  ASSERT_TRUE(game_.Press(lobby_, "ShowSpecial1Popup"));
  Deliver();
  auto* sale = engine::FindObjectOfType<Popup_SpecialSale>();
  ASSERT_NE(sale, nullptr);
  // An empty price would let the comparison below pass on an empty label, hence the assertion.
  const std::string price = PackagePrice(0);
  ASSERT_FALSE(price.empty());
  EXPECT_EQ(sale->Text_Price->text(), price);
  EXPECT_EQ(sale->Text_CashCount->text(), "x400");
  EXPECT_EQ(sale->Text_ItemCount2->text(), "x1");
  EXPECT_EQ(sale->Text_Timer->text(), "01:30");
  // A minute away is taken off and shown on resume, popup and button alike, before the next tick.
  game_.Pause(60);
  game_.Step();
  EXPECT_EQ(sale->Text_Timer->text(), "00:30");
  EXPECT_EQ(button->Text_Timer->text(), "00:30");
  game_.RunFor(1);
  EXPECT_EQ(sale->Text_Timer->text(), "00:29");

  // A cancelled purchase changes nothing.
  const std::string end = engine::Prefs::GetString(Popup_SpecialSale::EndDateKey);
  // The scripted answer serves one purchase. The second press on Buy finds no script left and goes
  // through as a normal purchase.
  billing.Script().Push("purchase", ScriptedOutcome::Answer("cancelled"));
  ASSERT_TRUE(game_.Press(sale, "Buy"));
  Deliver();
  ASSERT_NE(engine::FindObjectOfType<Popup_SpecialSale>(), nullptr);
  EXPECT_EQ(engine::Prefs::GetString(Popup_SpecialSale::EndDateKey), end);
  EXPECT_TRUE(Shown(button->gameObject()));

  ASSERT_TRUE(game_.Press(sale, "Buy"));
  Deliver();
  game_.RunFor(0.5);
  EXPECT_EQ(engine::FindObjectOfType<Popup_SpecialSale>(), nullptr);
  // Buying ends the offer by storing the current time as its end, so the button hides by the same
  // rule as for an offer that ran out.
  EXPECT_EQ(engine::Prefs::GetString(Popup_SpecialSale::EndDateKey),
            BackendManager::DateTimeNow().ToString("yyyyMMddHHmmss"));
  EXPECT_FALSE(Shown(button->gameObject())) << "the offer is over";
}

// The counters that follow the clock on a text (roulette, missions, ladder, dispenser, the live
// event's button, the wait quests): each shows the time left at the first frame after a resume.
TEST_F(ShopOffer, EveryCountdownOnATextShowsTheTimeLeftAtOnceAfterAPause) {
  ASSERT_TRUE(Enter());
  auto* seconds = engine::GameObject::Create("Seconds")->AddComponent<engine::TextMesh>();
  auto* timer = seconds->gameObject()->AddComponent<TextMeshProTimer>();
  timer->Init(90, nullptr);
  auto* date = engine::GameObject::Create("Date")->AddComponent<engine::TextMesh>();
  auto* endTimer = date->gameObject()->AddComponent<TextMeshProEndTimer>();
  endTimer->Init(BackendManager::DateTimeNow().AddSeconds(90), nullptr);
  // No time left can be -1, so the value shows whether the delegate was called at all. It is added
  // before Initialize() so that the first report is not missed.
  int waitShown = -1;
  TimeWaitManager* waits = TimeWaitManager::Instance();
  ASSERT_NE(waits, nullptr);
  waits->TimerDelegate.Add([&waitShown](int left) { waitShown = left; });
  waits->Initialize(90);
  game_.Step();
  EXPECT_EQ(seconds->text(), "01:30");
  EXPECT_EQ(waitShown, 90);
  // This wording comes from the localization, so the old text is kept to prove that it changed.
  // The exact text is compared after the pause: the end was 90 seconds ahead, 60 have passed, and
  // now plus 30 is the same moment.
  const std::string before = date->text();

  game_.Pause(60);
  game_.Step();
  EXPECT_EQ(seconds->text(), "00:30");
  EXPECT_EQ(waitShown, 30);
  EXPECT_NE(date->text(), before) << "the end date's text follows the clock at once";
  EXPECT_EQ(date->text(), engine::Format(Localization::Get("UI_DateAfterEnd"),
                                         Utilities::ConvertToEndTime(BackendManager::DateTimeNow(),
                                                                     BackendManager::DateTimeNow().AddSeconds(30))));
  game_.RunFor(1);
  EXPECT_EQ(seconds->text(), "00:29");
  EXPECT_EQ(waitShown, 29);
}

TEST_F(ShopOffer, TheEventPackageShowsItsPetAndPriceAndFallsBackWithoutProducts) {
  struct Case {
    const char* name;
    const char* call;
    std::optional<ScriptedOutcome> script;
    std::optional<std::string> price;  // none: the store's own price
  };
  // The two failures differ. Without a connection there is no product list and the popup shows its
  // built-in price; a failed query is an error and shows that there is no price.
  const Case cases[] = {
      {"the store's products", "", std::nullopt, std::nullopt},
      {"no product list", "connect", ScriptedOutcome::NoNetwork(), "W 3,000"},
      {"the query fails", "products", ScriptedOutcome::ErrorStatus("503", "service error"), "No price."},
  };
  ASSERT_TRUE(Enter());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    billing.Reset();
    // Scripted before the service starts, since both calls are made during its start.
    if (c.script) billing.Script().Push(c.call, *c.script);
    StartPurchases();
    const QuillbitEvent window = Window(29);  // a day and five hours
    engine::GameObject* object =
        PopupAdministrator::CreatePopupSpecialSalePackage(PT::Fox, {0, 0, -1000}, window.StartDate, window.EndDate, {});
    ASSERT_NE(object, nullptr);
    auto* offer = object->GetComponent<Popup_SpecialSalePackage>();
    Deliver();
    EXPECT_EQ(offer->PackageIndex(), 8);
    EXPECT_EQ(offer->PetIndex(), 31);
    EXPECT_EQ(offer->Text_Name->text(), PetCV::GetName(31, false));
    EXPECT_EQ(offer->Text_CandyCount->text(), "x500");
    // The argument of value_or is evaluated in every case. In the two failing ones PackagePrice(8)
    // finds no list and gives an empty string, which is then not used.
    EXPECT_EQ(offer->Text_Price->text(), c.price.value_or(PackagePrice(8)));
    EXPECT_EQ(offer->Text_Timer->text(), Utilities::ConvertToTime(29 * 3600, true, true));
    auto* pet = offer->Tf_PetPivot->gameObject()->GetComponentInChildren<PetAnimation>();
    ASSERT_NE(pet, nullptr);
    EXPECT_FLOAT_EQ(pet->transform()->localScale().x, static_cast<float>(PetCV::GetPetScale(31)));
    // Popup and service both go, so the next case opens a new popup and a new service asks the
    // store again. The frame lets the destruction take effect before that.
    engine::Destroy(object);
    engine::Destroy(service->gameObject());
    game_.Step();
  }
}

TEST_F(ShopOffer, TheEventPackageShowsHoursAndOnResumeAfterItsWindowZero) {
  StartPurchases();
  ASSERT_TRUE(Enter());
  // The event manager gets the same three hours as the popup, because the popup looks at the
  // manager's window again on resume.
  events->SetPurchaseEvents({{PT::Reindeer, Window(3)}});
  game_.Step();
  int closes = 0;
  const QuillbitEvent window = Window(3);
  engine::GameObject* object = PopupAdministrator::CreatePopupSpecialSalePackage(
      PT::Reindeer, {0, 0, -1000}, window.StartDate, window.EndDate, [&closes] { ++closes; });
  auto* offer = object->GetComponent<Popup_SpecialSalePackage>();
  Deliver();
  EXPECT_EQ(offer->Text_Timer->text(), "03:00:00");
  // Still running on resume: the countdown restarts towards the window's end.
  game_.Pause(60);
  game_.Steps(2);
  EXPECT_EQ(offer->Text_Timer->text(), "02:59:00");
  // The window handed to the popup still has almost three hours to run. Showing 00:00 after the
  // resume proves that the manager's window decides.
  events->SetPurchaseEvents({{PT::Reindeer, Window(-0.5)}});
  game_.Pause(10);
  game_.Steps(2);
  EXPECT_EQ(offer->Text_Timer->text(), "00:00");

  billing.Script().Push("purchase", ScriptedOutcome::Answer("cancelled"));
  ASSERT_TRUE(game_.Press(offer, "Buy"));
  Deliver();
  EXPECT_EQ(closes, 0) << "a failed purchase leaves it open";
  game_.RunFor(0.7);
  // The close callback is counted, not just noted, so a second call on the way out would fail the
  // test. The cancelled purchase before it must not have called it.
  game_.PressBack();
  game_.RunFor(0.5);
  EXPECT_EQ(engine::FindObjectOfType<Popup_SpecialSalePackage>(), nullptr);
  EXPECT_EQ(closes, 1);
}

// Covers one button's whole cycle: started with three seconds, run down to zero and hidden, then
// started again by the lobby with a hundred.
TEST_F(ShopOffer, AnOfferButtonHidesAtZeroAndStartsAgainWhenShownWithANewSpan) {
  SaleEndsIn(3);
  ASSERT_TRUE(Enter());
  SpecialBuyBtn* button = lobby_->SpecialButtons[0];
  lobby_->SetSpecialButtons();
  ASSERT_TRUE(Shown(button->gameObject()));
  EXPECT_EQ(button->Text_Timer->text(), "00:03");
  // A second start while counting is ignored.
  button->Initialize(500, false);
  // Slightly over a second, so that exactly one tick has passed. Had the second start been taken,
  // the text would be near 08:20 and not 00:02.
  game_.RunFor(1.1);
  EXPECT_EQ(button->Text_Timer->text(), "00:02");
  // With the 1.1 seconds before, 4.1 have passed of a span of 3. The button is then hidden and no
  // longer counts as started, so the new end date can start it at 01:40.
  game_.RunFor(3);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_FALSE(button->IsInit);

  SaleEndsIn(100);
  lobby_->SetSpecialButtons();
  EXPECT_TRUE(Shown(button->gameObject()));
  EXPECT_EQ(button->Text_Timer->text(), "01:40");
}

}  // namespace
