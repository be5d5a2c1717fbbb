// Energy: the ticker that runs only below the maximum, the infinite-energy countdown on the bar, and
// the energy popup's refill, video reward and close paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIInput.h"
#include "house/MainUIManager.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserCV.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/Popup_Message.h"
#include "shop/AdvertiseManager.h"
#include "shop/EnergyTimer.h"
#include "shop/InfinityGamePlayCurrencyTimer.h"
#include "shop/Popup_BuyEnergy.h"
#include "shop/Popup_Store.h"
#include "tests/pets/PetCareFixture.h"
#include "tests/support/AnalyticsLines.h"

namespace {

// Drives energy through its whole round: charging by the ticker, unlimited energy from a buff, and
// refilling by jewels or a video in the energy popup. The fixture builds the timer and the video
// manager, and the tests set the shared user's energy directly, then move the clocks or press
// buttons and read the popup's texts, its visible parts and the user's balances. The timer's
// update event links ticker and popup, so several tests count its listeners or reports.
constexpr int kWait = UserCV::GamePlayCurrencyChargeWaitSecond;

class ShopEnergy : public pets_test::PetPopupTest {
 protected:
  // The network state, analytics and timer are set up before the video manager exists. The closing
  // frame and delivery let the components start and the video service hand over what it has
  // queued. The videos member has its initializer, so it is already bound when Deliver uses it
  // here.
  ShopEnergy() {
    SetOnline(true);
    test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>());
    timer = engine::GameObject::Create("EnergyTimer")->AddComponent<EnergyTimer>();
    engine::GameObject::Create("AdvertiseManager")->AddComponent<AdvertiseManager>();
    harness_.Step();
    Deliver();
  }
  void Deliver() {
    videos.Flush();
    harness_.Step();
  }
  // Energy `count` with `toNext` seconds to the next point.
  static void Energy(int count, int toNext = kWait) {
    // Writes the fields directly, so no spend event is raised and an idle ticker stays idle.
    User& user = *UserManager::user;
    user.gamePlayCurrency = count;
    // Dates the last charge back by the part of the wait already spent: with 10 seconds to go it
    // lies kWait - 10 seconds in the past. The default puts it at the present, leaving a full
    // wait.
    user.gamePlayCurrencyLastChargingTime = engine::DeviceClock::Now().AddSeconds(-(kWait - toNext));
  }
  // The server clock and the game's clock move on together, one second at a time.
  void Seconds(int count) {
    for (int i = 0; i < count; ++i) {
      Advance(1);
      harness_.RunFor(1);
    }
  }
  Popup_BuyEnergy* Open() {
    PopupAdministrator::CreateEnergyPopup({0, 0, -900});
    harness_.Step();
    return harness_.FindComponent<Popup_BuyEnergy>();
  }
  // Leaves no popup behind for the next case, whose lookups by type could otherwise find the old
  // one. The store and the energy popup may already be gone, hence the null checks.
  void CloseAll() {
    PopupAdministrator::AllKill();
    if (auto* store = harness_.FindComponent<Popup_Store>()) engine::Destroy(store->gameObject());
    if (auto* popup = harness_.FindComponent<Popup_BuyEnergy>()) engine::Destroy(popup->gameObject());
    harness_.Steps(2);
  }
  bool Shown(const char* child) const { return Active(std::string("Popup_BuyEnergy/") + child); }
  int Held() const { return UserManager::user->gamePlayCurrency; }

  EnergyTimer* timer = nullptr;
  sdk::ads::RewardedVideoService& videos = sdk::ads::RewardedVideoService::Get();
};

TEST_F(ShopEnergy, TheCountdownReachesTheFullLabelAndTheTickerStopsUntilEnergyIsSpent) {
  Energy(4, 10);
  timer->Initialize();
  Popup_BuyEnergy* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text("Popup_BuyEnergy/Text_GamePlayCurrencyCount"), "4");
  EXPECT_EQ(Text("Popup_BuyEnergy/Go_RemainTimeItems/Text_RemainTime"), "00:10");
  EXPECT_TRUE(Shown("Go_RemainTimeItems"));
  EXPECT_FALSE(Shown("Go_MaxChargedGamePlayCurrency"));
  EXPECT_EQ(Text("Popup_BuyEnergy/Go_BuyBtn/Text_Price"), "100");
  EXPECT_TRUE(Shown("Go_BuyBtn"));
  EXPECT_TRUE(Shown("Go_AdvertiseBtn"));
  EXPECT_FALSE(Shown("Go_ConfirmBtn"));

  Seconds(5);
  EXPECT_EQ(Text("Popup_BuyEnergy/Go_RemainTimeItems/Text_RemainTime"), "00:05");
  // Five and seven seconds pass the 10 second mark, so the fifth point arrives. Five is the
  // maximum, which ends the ticking.
  Seconds(7);
  EXPECT_EQ(Text("Popup_BuyEnergy/Text_GamePlayCurrencyCount"), "5");
  EXPECT_TRUE(Shown("Go_MaxChargedGamePlayCurrency"));
  EXPECT_FALSE(Shown("Go_RemainTimeItems"));
  EXPECT_FALSE(timer->IsRunning());
  // The buttons wait for their next setting: buy is still there, and now says energy is full.
  EXPECT_TRUE(Shown("Go_BuyBtn"));

  // A spend wakes the ticker; a second spend while it runs starts no second one.
  std::vector<int> reports;
  const int listener = timer->OnUpdateGamePlayCurrencyTimer.Add([&reports](int count, int) { reports.push_back(count); });
  UserManager::UseGamePlayCurrency(1, nullptr);
  EXPECT_TRUE(timer->IsRunning());
  UserManager::UseGamePlayCurrency(1, nullptr);
  // Drops whatever the two spends reported themselves. Energy is now 5 - 2 = 3, so one ticker
  // gives three reports of 3 in three seconds, while a second ticker would add more.
  reports.clear();
  Seconds(3);
  EXPECT_EQ(reports, (std::vector<int>{3, 3, 3}));
  timer->OnUpdateGamePlayCurrencyTimer.Remove(listener);

  // Offline the time gives way to the notice.
  SetOnline(false);
  Seconds(1);
  EXPECT_TRUE(Shown("Go_NotConnectInternetMsg"));
  EXPECT_FALSE(Shown("Go_RemainTimeItems"));
  EXPECT_FALSE(Shown("Go_MaxChargedGamePlayCurrency"));
}

TEST_F(ShopEnergy, TheBuffCountdownShowsMinutesAndSecondsAndHandsBackToTheTicker) {
  auto* holder = engine::GameObject::Create("Go_Energy");
  auto* buff = holder->AddComponent<InfinityGamePlayCurrencyTimer>();
  buff->Go_InfinityIcon = engine::GameObject::Create("Go_InfinityIcon", holder->transform());
  buff->Text_InfinityTimer =
      engine::GameObject::Create("Text_InfinityTimer", holder->transform())->AddComponent<engine::TextMesh>();
  struct Case {
    int seconds;
    const char* shown;
  };
  // 125 seconds is 2 minutes and 5 seconds. Minutes are not carried into hours: 6005 seconds is
  // 100 minutes and 5 seconds.
  for (const Case& c : {Case{125, "02:05"}, Case{59, "00:59"}, Case{6005, "100:05"}}) {
    SCOPED_TRACE(c.seconds);
    // Cleared first, so the case does not start from the remainder of the one before.
    UserManager::user->SetInfinityGamePlayCurrency(0);
    UserManager::user->SetInfinityGamePlayCurrency(c.seconds);
    buff->Refresh();
    EXPECT_EQ(buff->Text_InfinityTimer->text(), c.shown);
    EXPECT_TRUE(buff->Go_InfinityIcon->activeSelf());
  }
  // Full energy: the ticker is idle; energy taken without a spend event leaves it idle.
  Energy(5);
  timer->Initialize();
  harness_.Step();
  ASSERT_FALSE(timer->IsRunning());
  UserManager::user->SetInfinityGamePlayCurrency(0);
  UserManager::user->SetInfinityGamePlayCurrency(2);
  buff->Refresh();
  Energy(3);
  // Three seconds outlast the two second buff. Energy stands at 3, below the maximum, so there is
  // something to charge once the buff is over.
  Seconds(3);
  EXPECT_FALSE(buff->Go_InfinityIcon->activeSelf());
  EXPECT_FALSE(buff->Text_InfinityTimer->gameObject()->activeSelf());
  EXPECT_TRUE(timer->IsRunning()) << "the buff's end restarts the ticker";
}

TEST_F(ShopEnergy, BuyingFillsToTheMaximumOrOpensTheJewelStore) {
  struct Case {
    const char* name;
    int energy;
    int jewels;
    bool yes;
    int energyAfter;
    int jewelsAfter;
    bool store;
  };
  // A refill costs 100 jewels however many points are lacking: here 3 becomes 5 and 150 becomes
  // 50. With 99 jewels a yes opens the store and changes neither balance.
  for (const Case& c : {Case{"at three", 3, 150, true, 5, 50, false}, Case{"declined", 3, 150, false, 3, 150, false},
                        Case{"too few jewels", 3, 99, true, 3, 99, true}}) {
    SCOPED_TRACE(c.name);
    // Lines of an earlier purchase must not pass for this case's, since the last line is what gets
    // checked.
    test::ClearAnalytics();
    Energy(c.energy);
    UserManager::user->cashCurrency = c.jewels;
    Open();
    ASSERT_TRUE(harness_.PressButton("Popup_BuyEnergy/Go_BuyBtn"));
    harness_.Step();
    auto* question = harness_.FindComponent<Popup_Message>();
    ASSERT_NE(question, nullptr);
    // The question lies 50 in front of the energy popup, which was opened at -900. A lower z is
    // nearer to the player.
    EXPECT_FLOAT_EQ(question->transform()->position().z, -950);
    ASSERT_TRUE(harness_.PressButton(c.yes ? "Popup_Message/Go_Yes" : "Popup_Message/Go_No"));
    harness_.Steps(2);
    EXPECT_EQ(Held(), c.energyAfter);
    EXPECT_EQ(UserManager::user->cashCurrency, c.jewelsAfter);
    // The energy popup stays, under the store when that opened.
    ASSERT_NE(harness_.FindComponent<Popup_BuyEnergy>(), nullptr);
    auto* store = harness_.FindComponent<Popup_Store>();
    ASSERT_EQ(store != nullptr, c.store);
    if (store) {
      EXPECT_FLOAT_EQ(store->transform()->position().z, -1300) << "the store's own layer";
    }
    const bool bought = c.energyAfter == 5;
    EXPECT_EQ(Shown("Go_ConfirmBtn"), bought);
    EXPECT_EQ(Shown("Go_BuyBtn"), !bought);
    EXPECT_EQ(Shown("Go_AdvertiseBtn"), !bought);
    const auto lines = test::AnalyticsLines();
    // The emptiness test comes first because back() on an empty vector is undefined. Declining or
    // lacking jewels must not log the sale.
    EXPECT_EQ(!lines.empty() && lines.back() == "Resource sink jewel 100 charge energy", bought);
    CloseAll();
  }

  // Already full: the lobby says so a frame later and the popup closes, taking no jewels.
  auto* lobby = engine::GameObject::Create("Lobby")->AddComponent<MainUIManager>();
  (void)lobby;
  Energy(5);
  UserManager::user->cashCurrency = 150;
  Open();
  // Calls the purchase directly instead of pressing the button, and the second that follows covers
  // both the delayed message and the popup's closing.
  harness_.FindComponent<Popup_BuyEnergy>()->Buy();
  harness_.RunFor(1);
  EXPECT_EQ(harness_.FindComponent<Popup_BuyEnergy>(), nullptr);
  ASSERT_NE(harness_.FindComponent<Popup_Message>(), nullptr);
  EXPECT_EQ(Text("Popup_Message/Text_Description"), Localization::Get("UI_MaxChargedGamePlayCurrency"));
  EXPECT_EQ(UserManager::user->cashCurrency, 150);
}

TEST_F(ShopEnergy, TheVideosPointIsKeptWhetherThePanelIsTakenOrBackedOutOf) {
  struct Case {
    const char* name;
    int energy;
    bool backKey;
    int energyAfter;
    bool popupStays;
  };
  // The video is worth one point, but never lifts energy past the maximum: 4 becomes 5, and 5
  // stays 5. Backing out at 3 still gives the point, but closes the whole popup, not just the
  // panel.
  for (const Case& c : {Case{"taken at four", 4, false, 5, true}, Case{"taken at five", 5, false, 5, true},
                        Case{"backed out of", 3, true, 4, false}}) {
    SCOPED_TRACE(c.name);
    Energy(c.energy);
    Popup_BuyEnergy* popup = Open();
    harness_.RunFor(0.7);  // the opening animation; the back key waits as long
    // The buy button takes a touch at its place until the panel covers it.
    const engine::Vec3 buy = popup->Go_BuyBtn->transform()->position();
    // Turns a position measured from the centre into screen coordinates measured from a corner, so
    // the origin lands at 640, 360.
    const engine::Vec2 buyOnScreen{640 + buy.x, 360 + buy.y};
    const auto* buyButton = popup->Go_BuyBtn->GetComponent<engine::ui::Button>();
    // At full energy the buy button is not offered, so a touch at its place must not find it.
    EXPECT_EQ(engine::ui::UIInput::ButtonAt(buyOnScreen) == buyButton, c.energy < 5);
    popup->ShowVideo();
    Deliver();
    ASSERT_TRUE(Shown("Go_RewardPopup"));
    // Once the panel is up, a touch at the same spot must no longer reach the buy button, or the
    // player could spend jewels through the panel.
    EXPECT_NE(engine::ui::UIInput::ButtonAt(buyOnScreen), buyButton);
    EXPECT_EQ(Text("Popup_BuyEnergy/Go_RewardPopup/Text_Reward"), "1 Energy");
    EXPECT_EQ(Held(), c.energy) << "nothing before the panel is taken";
    if (c.backKey) {
      harness_.PressBack();
    } else {
      ASSERT_TRUE(harness_.PressButton("Popup_BuyEnergy/Go_RewardPopup/Btn_GetReward"));
    }
    harness_.RunFor(0.7);
    EXPECT_EQ(Held(), c.energyAfter);
    ASSERT_EQ(harness_.FindComponent<Popup_BuyEnergy>() != nullptr, c.popupStays);
    if (c.popupStays) {
      EXPECT_FALSE(Shown("Go_RewardPopup"));
      EXPECT_TRUE(Shown("Go_ConfirmBtn"));
    }
    CloseAll();
    Deliver();
  }

  // No video: the buy button stands alone in the middle; a back key without the panel gives nothing.
  videos.SetAvailable(false);
  Deliver();
  Energy(2);
  // The count before opening is the baseline. An open popup adds one listener, and both ways of
  // removing it below must bring the count back, or the timer would go on calling a destroyed
  // popup.
  const std::size_t listeners = timer->OnUpdateGamePlayCurrencyTimer.Count();
  Open();
  EXPECT_FALSE(Shown("Go_AdvertiseBtn"));
  EXPECT_FLOAT_EQ(harness_.Find("Popup_BuyEnergy/Go_BuyBtn")->transform()->localPosition().x, 0);
  EXPECT_EQ(timer->OnUpdateGamePlayCurrencyTimer.Count(), listeners + 1);
  harness_.RunFor(0.7);
  harness_.PressBack();
  harness_.RunFor(0.7);
  EXPECT_EQ(harness_.FindComponent<Popup_BuyEnergy>(), nullptr);
  EXPECT_EQ(Held(), 2);
  EXPECT_EQ(timer->OnUpdateGamePlayCurrencyTimer.Count(), listeners);
  // Taken away without its close path, it stops listening all the same.
  Open();
  engine::Destroy(harness_.FindComponent<Popup_BuyEnergy>()->gameObject());
  harness_.Step();
  EXPECT_EQ(timer->OnUpdateGamePlayCurrencyTimer.Count(), listeners);
}

}  // namespace
