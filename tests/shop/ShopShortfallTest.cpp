// Gold shortfalls: the upgrade paid with all the gold held plus jewels, the jewel store when that is
// not enough, the lobby's video suggestion after leaving without buying, the candy notice, and the
// gold-and-jewel wallet's counting and layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/text/Format.h"
#include "engine/ui/PackedSprite.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserCV.h"
#include "shell/BackButtonManager.h"
#include "shell/PopupAdministrator.h"
#include "shell/TextCounter.h"
#include "shop/Popup_IntendAdvertise.h"
#include "shop/Popup_NotenoughDecorationCurrency.h"
#include "shop/Popup_Store.h"
#include "shop/Popup_UpgradeCash.h"
#include "shop/Popup_Wallet.h"
#include "tests/house/LobbyTest.h"
#include "tests/shop/ShopLobbyFixture.h"
#include "tests/support/AnalyticsLines.h"
#include "tycoon/TycoonCV.h"

namespace {

// The table lookup in Price, the popup and the expected analytics lines all use this one station,
// and those lines spell its name out as REPAIR_wood, so changing it here means changing them too.
constexpr TycoonObjectType kStation = TycoonObjectType::REPAIR_wood;

// Sets the profile up before the lobby is entered: the tests call Enter themselves, after the
// managers, the player and the video ladder are in place.
class ShopShortfall : public LobbyTest {
 protected:
  ShopShortfall() {
    shop_test::Persistent<BackButtonManager>("BackButtonManager");
    test::ReadyAnalytics(shop_test::Persistent<AnalyticsManager>("Analytics"));
    SetPlayer(5);
    DayAlreadyGreeted();
    User& user = *UserManager::user;
    user.AdvertiseResetTime = BackendManager::DateTimeNow();
    // The next ladder rung is 10 jewels.
    user.AdvertiseListIndex = 1;
    user.AdvertiseLevel = 2;
  }
  // Follows the station's current upgrade level. The purchase test reads it once before its cases,
  // so it relies on a paid upgrade leaving that level alone; the callback there only counts.
  static int Price() { return TycoonCV::TycoonUpgradePrice(kStation, UserManager::GetTycoonUpgradeLevel(kStation, false)); }
  // The recorder's count keeps growing over a test, so compare it with a count taken beforehand.
  static std::size_t Played(const char* clip) {
    return engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, clip);
  }
  // Keeps the order of the log. Searching backwards from position 0 can match only at the start of
  // a line, so "Resource " further in does not count.
  static std::vector<std::string> ResourceLines() {
    std::vector<std::string> lines;
    for (std::string& line : test::AnalyticsLines())
      if (line.rfind("Resource ", 0) == 0) lines.push_back(std::move(line));
    return lines;
  }
  std::string Text(const char* child) const {
    return game_.Text(std::string("Popup_UpgradeCash/") + child).value_or("<none>");
  }
};

TEST_F(ShopShortfall, TheUpgradeTakesAllTheGoldAndTheJewelsForTheRestOrOpensTheJewelStore) {
  ASSERT_TRUE(Enter());
  ASSERT_TRUE(Shown(lobby_->FreeVideoButton));
  const int price = Price();
  // The largest shortfall below is 30, so a higher price keeps the gold held above zero in each
  // case.
  ASSERT_GT(price, 30);
  struct Case {
    int missingGold;
    int jewelsHeld;
    int jewelPrice;  // the missing gold at 0.1 jewel each, never below 1
    bool paid;
  };
  // 30 missing gold costs 3 jewels; 4 would cost 0.4 and is raised to 1; the last case has the
  // first one's price but only 2 jewels. It must stay last, because it leaves the video suggestion
  // open and the paid cases check that there is none.
  const Case cases[] = {{30, 10, 3, true}, {4, 10, 1, true}, {30, 2, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.missingGold << " gold missing, " << c.jewelsHeld << " jewels held");
    User& user = *UserManager::user;
    const int gold = price - c.missingGold;
    user.upgradeCurrency = gold;
    user.cashCurrency = c.jewelsHeld;
    test::ClearAnalytics();
    const std::size_t upgradeSounds = Played("Sounds/upgrade_item");
    int upgrades = 0;
    // The callback holds this round's counter by reference; both branches see the popup gone
    // before the round ends.
    engine::GameObject* object = PopupAdministrator::CreateUpgradeCash({0, 0, -1000}, kStation, [&] { ++upgrades; });
    ASSERT_NE(object, nullptr);
    auto* popup = object->GetComponent<Popup_UpgradeCash>();
    game_.Step();
    // This label has plain digits, while the button's gold label groups thousands: 1234 here would
    // be 1,234 there.
    EXPECT_EQ(Text("Text_RequireValue"), std::to_string(gold) + "/" + std::to_string(price));
    EXPECT_EQ(Text("Btn_SpecialBuy/Text_UpgradeCurrency"), engine::FormatValue(gold, "N0"));
    EXPECT_EQ(Text("Btn_SpecialBuy/Text_CashCurrency"), std::to_string(c.jewelPrice));

    ASSERT_TRUE(game_.Press(popup, "SpecialBuy"));
    game_.Steps(3);
    if (c.paid) {
      // Gold goes first and completely, and jewels cover only the rest: 10 jewels become 7 in the
      // first case and 9 in the second.
      EXPECT_EQ(user.upgradeCurrency, 0);
      EXPECT_EQ(user.cashCurrency, c.jewelsHeld - c.jewelPrice);
      EXPECT_EQ(upgrades, 1);
      EXPECT_EQ(Played("Sounds/upgrade_item"), upgradeSounds + 1);
      EXPECT_EQ(game_.FindComponent<Popup_UpgradeCash>(), nullptr);
      // Comparing the whole list fixes the order, gold before jewels, and rules out a third
      // resource line.
      const std::vector<std::string> expected = {
          "Resource sink gold " + std::to_string(gold) + " upgrade REPAIR_wood",
          "Resource sink jewel " + std::to_string(c.jewelPrice) + " upgrade REPAIR_wood"};
      EXPECT_EQ(ResourceLines(), expected);
      EXPECT_EQ(game_.FindComponent<Popup_IntendAdvertise>(), nullptr) << "bought: no video suggestion";
      continue;
    }
    // A refused purchase must not take the gold on its own: both balances stay as they were and
    // the callback does not run.
    EXPECT_EQ(user.upgradeCurrency, gold);
    EXPECT_EQ(user.cashCurrency, c.jewelsHeld);
    EXPECT_EQ(upgrades, 0);
    auto* store = game_.FindComponent<Popup_Store>();
    ASSERT_NE(store, nullptr);
    // The shortfall popup was created at z -1000, and the store goes 50 nearer to the viewer.
    EXPECT_FLOAT_EQ(store->transform()->position().z, -1050) << "in front of the shortfall popup";
    ASSERT_NE(game_.FindComponent<Popup_UpgradeCash>(), nullptr) << "the popup stays under the store";
    // The store is removed directly, so that leaving the shortfall popup through its own exit is
    // what brings up the suggestion.
    engine::Destroy(store->gameObject());
    ASSERT_TRUE(game_.Press(popup, "Exit"));
    game_.Steps(3);
    EXPECT_EQ(game_.FindComponent<Popup_UpgradeCash>(), nullptr);
    EXPECT_NE(game_.FindComponent<Popup_IntendAdvertise>(), nullptr) << "the 10-jewel rung covers 3 jewels";
  }
}

TEST_F(ShopShortfall, TheCandyNoticeShowsTheCallersTitleAndClosesOnTheBackKey) {
  ASSERT_TRUE(Enter());
  ASSERT_NE(PopupAdministrator::CreateNotenoughDecorationCurrencyPopup("No candy left", {0, 0, -1000}), nullptr);
  game_.RunFor(0.7);  // the back key rests for 0.6 s after a popup opens
  EXPECT_EQ(game_.Text("Popup_NotenoughDecorationCurrency/Text_Title"), "No candy left");
  game_.PressBack();
  game_.RunFor(0.5);
  EXPECT_EQ(game_.FindComponent<Popup_NotenoughDecorationCurrency>(), nullptr);
}

TEST_F(ShopShortfall, TheWalletShowsItsFirstValuesAtOnceCountsLaterOnesAndWidensForLongNumbers) {
  ASSERT_TRUE(Enter());
  User& user = *UserManager::user;
  user.upgradeCurrency = 1234;
  user.cashCurrency = 56;
  auto* wallet = engine::Resources::Instantiate<Popup_Wallet>(Popup_Wallet::TemplatePath, {0, 0, 0});
  ASSERT_NE(wallet, nullptr);
  // Widths and icon positions are taken before the first frame, as the base for the extra widths
  // checked below.
  const float goldWidth = wallet->Ps_GoldBack->width();
  const float cashWidth = wallet->Ps_CashBack->width();
  const engine::Vec3 goldIcon = wallet->Tf_GoldIcon->localPosition();
  const engine::Vec3 cashIcon = wallet->Tf_CashIcon->localPosition();
  game_.Step();
  EXPECT_EQ(wallet->Text_Gold->GetText(), "1,234");
  EXPECT_EQ(wallet->Text_Cash->GetText(), "56");

  // A later value counts from the last one shown over half a second.
  UserManager::AddCashCurrency(44, true);
  game_.RunFor(0.25);
  // The exact value midway depends on the counting curve, so only the two end values are ruled
  // out.
  const std::string halfway = wallet->Text_Cash->GetText();
  EXPECT_NE(halfway, "56");
  EXPECT_NE(halfway, "100");
  game_.RunFor(0.35);
  EXPECT_EQ(wallet->Text_Cash->GetText(), "100");

  struct Case {
    bool gold;
    int value;
    float extra;
  };
  // Each limit is tried on both sides: jewels widen by 50 at five digits and 100 at six, gold by
  // 60 at eight. The extra is measured from the starting width, so 99,999 right after 10,000 still
  // expects 50; widening must not add up.
  const Case cases[] = {{false, 9'999, 0},      {false, 10'000, 50},      {false, 99'999, 50},
                        {false, 100'000, 100},  {true, 9'999'999, 0},     {true, 10'000'000, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    if (c.gold) {
      wallet->UpdateGold(c.value);
      EXPECT_FLOAT_EQ(wallet->Ps_GoldBack->width(), goldWidth + c.extra);
      // The icon moves left by exactly the added width, so it keeps its place at the edge of the
      // wider back.
      EXPECT_FLOAT_EQ(wallet->Tf_GoldIcon->localPosition().x, goldIcon.x - c.extra);
      EXPECT_FLOAT_EQ(wallet->Tf_GoldIcon->localPosition().y, goldIcon.y);
    } else {
      wallet->UpdateCash(c.value);
      EXPECT_FLOAT_EQ(wallet->Ps_CashBack->width(), cashWidth + c.extra);
      EXPECT_FLOAT_EQ(wallet->Tf_CashIcon->localPosition().x, cashIcon.x - c.extra);
    }
  }

  // Switched off, it stops following the profile.
  game_.RunFor(1);
  // The last count has finished by now, so the text is stable. The wallet was last given 100,000
  // jewels directly while the profile holds 100; were it still following, the 5 added below would
  // make it show 105.
  wallet->gameObject()->SetActive(false);
  const std::string shown = wallet->Text_Cash->GetText();
  UserManager::AddCashCurrency(5, true);
  wallet->gameObject()->SetActive(true);
  game_.RunFor(1);
  EXPECT_EQ(wallet->Text_Cash->GetText(), shown);
}

}  // namespace
