// The two reward notices: the currency notice grants by its button or the back key, the gift-pet
// notice runs its action from its one button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "shell/PopupManager.h"
#include "shop/Popup_PreorderReward.h"
#include "shop/Popup_ReceiveReward.h"
#include "tests/pets/PetCareFixture.h"

namespace {

// Opens the two reward notices through the popup administrator, works them by button press or back
// key, and checks what they show, what the user gains and when the callback runs. Both tests let
// the opening animation finish before input and the closing one finish before looking for the
// popup again. The currency test reads the shared user's balances and update events, while the
// gift-pet test counts its action's runs.
class RewardNotice : public pets_test::PetPopupTest {
 protected:
  void Settle() { harness_.RunFor(0.7); }  // the open animation; the back key waits as long
};

TEST_F(RewardNotice, TheCurrencyNoticeShowsItsTypeAndGrantsByButtonOrBackKey) {
  struct Case {
    const char* name;
    RewardType type;
    int count;
    bool backKey;
    const char* icon;  // the one icon shown, none when empty
    std::string message;
    int cash, gold, candy;
  };
  // The last case is a reward type that is not a currency: it shows no icon and no message and
  // grants nothing, yet its button still closes the notice and runs the callback.
  const Case cases[] = {
      {"jewels by the button", RewardType::Currency_Cash, 50, false, "Go_CashCurrencyIcon", "50 Jewels", 50, 0, 0},
      {"gold by the back key", RewardType::Currency_Upgrade, 300, true, "Go_UpgradeCurrencyIcon",
       engine::Format(Localization::Get("UI_UpgradeCurrencyCounting"), 300), 0, 300, 0},
      {"candy by the back key", RewardType::Currency_Decoration, 20, true, "Go_DecorationCurrencyIcon",
       engine::Format(Localization::Get("UI_DecorationCurrencyCounting"), 20), 0, 0, 20},
      {"not a currency", RewardType::pet, 7, false, "", "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    User& user = *UserManager::user;
    // The user is shared between cases, so the balances start at zero and the amounts checked
    // later are this grant alone.
    user.cashCurrency = user.upgradeCurrency = user.decorationCurrency = 0;
    // What the currency bar hears: the grant updates it at once.
    std::vector<int> barCash, barGold, barCandy;
    const int l1 = user.OnUpdateCashCurrency.Add([&](int v) { barCash.push_back(v); });
    const int l2 = user.OnUpdateUpgradeCurrency.Add([&](int v) { barGold.push_back(v); });
    const int l3 = user.OnUpdateDecorationCurrency.Add([&](int v) { barCandy.push_back(v); });
    int calledBack = 0;
    PopupAdministrator::CreatePopupReceiveReward(c.type, c.count, {0, 0, -1000}, [&] { ++calledBack; });
    auto* popup = harness_.FindComponent<Popup_ReceiveReward>();
    ASSERT_NE(popup, nullptr);
    // Checks the three icons in turn, so an icon left on beside the right one fails too. An empty
    // expected name matches none of them.
    for (const char* icon : {"Go_CashCurrencyIcon", "Go_UpgradeCurrencyIcon", "Go_DecorationCurrencyIcon"})
      EXPECT_EQ(Active(std::string("Popup_ReceiveReward/") + icon), std::string(icon) == c.icon) << icon;
    EXPECT_EQ(popup->Text_Reward->text(), c.message);
    Settle();
    if (c.backKey)
      harness_.PressBack();
    else
      ASSERT_TRUE(harness_.PressButton("Popup_ReceiveReward/Btn_Receive"));
    Settle();
    EXPECT_EQ(calledBack, 1);
    EXPECT_EQ(user.cashCurrency, c.cash);
    EXPECT_EQ(user.upgradeCurrency, c.gold);
    EXPECT_EQ(user.decorationCurrency, c.candy);
    // A grant of 50 jewels must be heard as exactly one report of 50. The currencies not granted
    // must stay silent, without even a report of zero.
    EXPECT_EQ(barCash, c.cash ? std::vector<int>{c.cash} : std::vector<int>{});
    EXPECT_EQ(barGold, c.gold ? std::vector<int>{c.gold} : std::vector<int>{});
    EXPECT_EQ(barCandy, c.candy ? std::vector<int>{c.candy} : std::vector<int>{});
    EXPECT_EQ(harness_.FindComponent<Popup_ReceiveReward>(), nullptr);
    EXPECT_EQ(PopupAdministrator::PopupOpenCount, 0);
    // The listeners write to vectors that end with this pass of the loop, so they must be removed
    // before the next grant raises the events again.
    user.OnUpdateCashCurrency.Remove(l1);
    user.OnUpdateUpgradeCurrency.Remove(l2);
    user.OnUpdateDecorationCurrency.Remove(l3);
  }
}

TEST_F(RewardNotice, TheGiftPetNoticeStandsThePetAndOnlyItsButtonRunsTheAction) {
  int confirmed = 0;
  PopupAdministrator::CreatePreorderReward({0, 0, -1200}, 23, [&] { ++confirmed; });
  auto* popup = harness_.FindComponent<Popup_PreorderReward>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Text_PetName->text(), PetCV::GetName(23, false));
  // The pivot holds exactly one child, which makes child 0 the pet's figure in the checks below.
  ASSERT_EQ(popup->Tf_PetPivot->childCount(), 1);
  engine::Transform* figure = popup->Tf_PetPivot->GetChild(0);
  auto* pet = figure->gameObject()->GetComponent<PetAnimation>();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(figure->localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(figure->localScale(), (engine::Vec3{360, 360, 1}));
  EXPECT_TRUE(pet->IsFlipRight()) << "unflipped";

  Settle();
  harness_.PressBack();  // it keeps no back-key entry
  Settle();
  EXPECT_EQ(confirmed, 0);
  ASSERT_NE(harness_.FindComponent<Popup_PreorderReward>(), nullptr);
  ASSERT_TRUE(harness_.PressButton("Popup_PreorderReward/Btn_Yes"));
  // The action has run as soon as the press returns, before the closing animation. The count is
  // checked again after closing, so a second run from the close would show.
  EXPECT_EQ(confirmed, 1);
  Settle();
  EXPECT_EQ(harness_.FindComponent<Popup_PreorderReward>(), nullptr);
  EXPECT_EQ(confirmed, 1);
}

}  // namespace
