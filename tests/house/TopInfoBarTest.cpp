/*
 * Drives the currency bar through its calls and the events it listens to, then reads positions,
 * texts, gauges, badges and popups. Open lays out a set of widgets and, unless told otherwise,
 * records it with the current layer; ShowPastType walks back through those records, and Close
 * empties them. Figures and ticks reach the bar through events of the profile and of the two
 * timers, so those cases call Initialize first to attach it. The last case asks for a screen name
 * while more and more screens exist at once.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "backend/BackendManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "house/TopInfoBar.h"
#include "pets/PetActionEnergyTimer.h"
#include "shell/PackedSpriteAlphaController.h"
#include "shell/Screen.h"
#include "shell/TextCounter.h"
#include "shop/EnergyTimer.h"
#include "shop/Popup_BuyEnergy.h"
#include "shop/Popup_Store.h"
#include "tests/house/HouseFixture.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

using C = CurrencyType;

// Creates the two timers before the bar, so both exist by the time a case calls Initialize. The
// bar itself is left uninitialized, because the layout and history cases do without it.
class TopInfoBarTest : public HouseFixture {
 protected:
  TopInfoBarTest() {
    energy_ = engine::GameObject::Create("EnergyTimer")->AddComponent<EnergyTimer>();
    petAction_ = engine::GameObject::Create("PetActionEnergyTimer")->AddComponent<PetActionEnergyTimer>();
    bar_ = engine::GameObject::Create("TopInfoBar")->AddComponent<TopInfoBar>();
  }
  // The local position is the offset from the widget's anchor, which is what the slot checks need.
  // World() gives the place on screen, with the layer as its z.
  engine::Vec3 Local(C type) const { return bar_->Widget(type)->transform()->localPosition(); }
  engine::Vec3 World(C type) const { return bar_->Widget(type)->transform()->position(); }
  // A hidden widget is moved to the point (width, height), not deactivated. It is put exactly
  // there, so comparing floats for equality works.
  bool OffScreen(C type) const {
    const engine::Vec3 p = World(type);
    return p.x == static_cast<float>(Screen::width) && p.y == static_cast<float>(Screen::height);
  }

  EnergyTimer* energy_ = nullptr;
  PetActionEnergyTimer* petAction_ = nullptr;
  TopInfoBar* bar_ = nullptr;
};

TEST_F(TopInfoBarTest, StartsHiddenWithAnEmptyHistory) {
  EXPECT_TRUE(bar_->pastInfoBarType.empty());
  EXPECT_TRUE(bar_->ShownTypes().empty());
  for (C type : TopInfoBar::DisplayOrder) EXPECT_TRUE(OffScreen(type)) << static_cast<int>(type);
}

// Each case opens a set on a fresh bar: the slots in display order, the two widgets on their own
// anchor, and everything else off screen.
TEST_F(TopInfoBarTest, OpenLaysTheSetOutInDisplayOrder) {
  struct Case {
    std::vector<C> types;
    // The widgets expected on screen, each with its local x.
    std::vector<std::pair<C, float>> slotsX;
  };
  // Slots are 360 apart and are counted in display order, not in the order passed: {Story, Cash,
  // Upgrade} puts Upgrade at 0 and Cash at 360. Story and Decoration_Right sit on anchors of their
  // own, so their x is 0 and they use up no slot.
  const std::vector<Case> cases = {
      {{C::Cash}, {{C::Cash, 0}}},
      {{C::Story, C::Cash, C::Upgrade}, {{C::Upgrade, 0}, {C::Cash, 360}, {C::Story, 0}}},
      {{C::PetAction, C::Decoration_Right}, {{C::PetAction, 0}, {C::Decoration_Right, 0}}},
      {{C::Decoration_Left, C::GamePlay, C::Key}, {{C::GamePlay, 0}, {C::Decoration_Left, 360}}},
  };
  for (const Case& c : cases) {
    // Empties the history, so the size of 1 checked below belongs to this case alone.
    bar_->Close();
    // Comes before Open, because Open records the layer in force at that moment.
    bar_->SetLayer(-300);
    bar_->Open(c.types, false);
    std::vector<C> expected;
    for (const auto& [type, x] : c.slotsX) {
      EXPECT_FLOAT_EQ(Local(type).x, x) << static_cast<int>(type);
      EXPECT_FLOAT_EQ(Local(type).y, 0);
      EXPECT_FLOAT_EQ(World(type).z, -300) << "z is kept";
    }
    for (C type : TopInfoBar::DisplayOrder) {
      const bool listed = std::find(c.types.begin(), c.types.end(), type) != c.types.end();
      if (listed) expected.push_back(type);
      EXPECT_EQ(OffScreen(type), !listed) << static_cast<int>(type);
      EXPECT_FLOAT_EQ(World(type).z, -300);
    }
    EXPECT_EQ(bar_->ShownTypes(), expected);
    ASSERT_EQ(bar_->pastInfoBarType.size(), 1u);
    // The record keeps the order the caller passed, while ShownTypes answers in display order.
    EXPECT_EQ(bar_->pastInfoBarType[0].types, c.types);
    EXPECT_FLOAT_EQ(bar_->pastInfoBarType[0].layer, -300);
  }
}

TEST_F(TopInfoBarTest, HistoryAndLayersGoBackStateByState) {
  bar_->SetLayer(-200);
  bar_->OpenDefault();
  // The default set is recorded twice: by OpenDefault and by the Open it runs.
  ASSERT_EQ(bar_->pastInfoBarType.size(), 2u);
  EXPECT_EQ(bar_->ShownTypes(), (std::vector<C>{C::GamePlay, C::Upgrade, C::Cash, C::Story}));
  // Cash is third after GamePlay and Upgrade, so it stands at 2 x 360 = 720.
  EXPECT_FLOAT_EQ(Local(C::Cash).x, 720);

  // A popup: its layer, then its set, recorded at its layer.
  bar_->SetLayer(-880);
  bar_->Open({C::Cash}, false);
  EXPECT_FLOAT_EQ(bar_->GetLayer(), -880);
  EXPECT_FLOAT_EQ(bar_->pastInfoBarType.back().layer, -880);
  // A state recorded without a change; a change without a record.
  bar_->SavePastType({C::Upgrade, C::Cash});
  bar_->Open({C::Decoration_Right}, true);
  // Four records: two from the default set, one from the popup and one from SavePastType. Open
  // with true as its second argument added none.
  EXPECT_EQ(bar_->pastInfoBarType.size(), 4u);
  EXPECT_EQ(bar_->ShownTypes(), (std::vector<C>{C::Decoration_Right}));

  // Drops the newest record and shows the one below it. The saved {Upgrade, Cash} goes first,
  // which leaves the popup's set at -880; the next call drops that and returns to the default set
  // at -200.
  bar_->ShowPastType();
  EXPECT_EQ(bar_->ShownTypes(), (std::vector<C>{C::Cash}));
  EXPECT_FLOAT_EQ(bar_->GetLayer(), -880);
  bar_->ShowPastType();
  EXPECT_EQ(bar_->ShownTypes(), (std::vector<C>{C::GamePlay, C::Upgrade, C::Cash, C::Story}));
  EXPECT_FLOAT_EQ(bar_->GetLayer(), -200);
  EXPECT_FLOAT_EQ(World(C::PetAction).z, -200) << "hidden widgets move in depth too";
  EXPECT_EQ(bar_->pastInfoBarType.size(), 2u);
  // The default set was recorded twice, so this call removes one copy and the picture stays the
  // same. The last record is never dropped, so there is still a state to show.
  bar_->ShowPastType();
  bar_->ShowPastType();  // with one state left nothing happens
  EXPECT_EQ(bar_->pastInfoBarType.size(), 1u);
  EXPECT_EQ(bar_->ShownTypes(), (std::vector<C>{C::GamePlay, C::Upgrade, C::Cash, C::Story}));

  bar_->Close();
  EXPECT_TRUE(bar_->pastInfoBarType.empty());
  EXPECT_TRUE(bar_->ShownTypes().empty());
  EXPECT_TRUE(OffScreen(C::Story));
  // Close moves the widgets off screen but leaves their layer as it was.
  EXPECT_FLOAT_EQ(World(C::Story).z, -200);
}

TEST_F(TopInfoBarTest, FiguresCountFromTheValueShown) {
  user().upgradeCurrency = 100;
  // The profile's value is shown at once, without counting up to it.
  bar_->Initialize();
  EXPECT_EQ(bar_->Text_UpgradeCurrency->GetText(), "100");
  // Only the event carries the new amount; the profile field stays at 100. The figure therefore
  // has to follow the event's argument.
  user().OnUpdateUpgradeCurrency.Invoke(250);
  game_.Steps(15);  // a quarter of a second
  const int midway = std::stoi(bar_->Text_UpgradeCurrency->GetText());
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 250);
  // A change during the run starts from the value the first one counts to.
  user().OnUpdateUpgradeCurrency.Invoke(400);
  game_.Step();
  // The lower bound of 250 is the point of this check: a count resumed from the figure on screen
  // would start below it.
  const int restarted = std::stoi(bar_->Text_UpgradeCurrency->GetText());
  EXPECT_GE(restarted, 250);
  EXPECT_LT(restarted, 400);
  // Longer than one count lasts, so the figure has settled on its final value.
  game_.RunFor(0.6);
  EXPECT_EQ(bar_->Text_UpgradeCurrency->GetText(), "400");
  EXPECT_EQ(bar_->PastUpgradeCurrency, 400);

  // Candy counts on both places.
  user().OnUpdateDecorationCurrency.Invoke(30);
  game_.RunFor(0.6);
  EXPECT_EQ(bar_->Text_DecorationCurrency->GetText(), "30");
  EXPECT_EQ(bar_->Text_DecorationCurrencyLeft->GetText(), "30");
}

TEST_F(TopInfoBarTest, EachSourceIsHeardOnceHoweverOftenItIsInitialized) {
  // A second listener on the same event would handle each change twice, so repeated calls, and the
  // immediate update after them, must leave every count at 1.
  bar_->Initialize();
  bar_->Initialize();
  bar_->UpdateInformationImmediatly();
  EXPECT_EQ(user().OnUpdateUpgradeCurrency.Count(), 1u);
  EXPECT_EQ(user().OnUpdateCashCurrency.Count(), 1u);
  EXPECT_EQ(user().OnUpdateStoryCurrency.Count(), 1u);
  EXPECT_EQ(user().OnUpdateDecorationCurrency.Count(), 1u);
  EXPECT_EQ(energy_->OnUpdateGamePlayCurrencyTimer.Count(), 1u);
  EXPECT_EQ(petAction_->OnUpdatePetActionCurrency.Count(), 1u);
  // Without a profile nothing is attached.
  UserManager::user.reset();
  auto* other = engine::GameObject::Create("Other")->AddComponent<TopInfoBar>();
  other->Initialize();
  EXPECT_FALSE(other->initialized);
}

TEST_F(TopInfoBarTest, EnergyTicks) {
  bar_->Initialize();
  struct Case {
    bool online;
    int energy;
    int infinitySeconds;
    // Seconds until the next unit, passed on with the event.
    int remain;
    bool textShown;
    // A null text is not compared, because the text object is hidden in that case.
    const char* text;
    bool iconHidden;
  };
  // The countdown replaces the amount only when the bar is online, the energy is 0 and no infinite
  // period runs: 125 s reads as 02:05. In the other cases with text the amount is shown against
  // the maximum of 5.
  const Case cases[] = {
      {true, 0, 0, 125, true, "02:05", false},  // waiting for the next unit
      {true, 3, 0, 125, true, "3/5", true},
      {true, 5, 0, 0, true, "5/5", true},
      {false, 0, 0, 125, true, "0/5", true},  // offline: no countdown
      {true, 0, 0, 0, true, "00:00", true},   // no time left hides the icon in any case
      {true, 0, 900, 125, false, nullptr, true},
  };
  for (const Case& c : cases) {
    Online(c.online);
    user().gamePlayCurrency = c.energy;
    // Ends an infinite period before the case sets its own, so each case starts without one.
    user().InfinityGPCurrencySeconds = 0;
    if (c.infinitySeconds > 0) user().SetInfinityGamePlayCurrency(c.infinitySeconds);
    // The event repeats the amount just stored in the profile, so the result does not depend on
    // which of the two the bar reads.
    energy_->OnUpdateGamePlayCurrencyTimer.Invoke(c.energy, c.remain);
    EXPECT_EQ(bar_->Text_GamePlayCurrency->gameObject()->activeSelf(), c.textShown) << c.energy << " " << c.remain;
    if (c.text) {
      EXPECT_EQ(bar_->Text_GamePlayCurrency->text(), c.text);
    }
    EXPECT_EQ(bar_->StoreBtn_GamePlayCurrency._hideIcon, c.iconHidden) << c.energy << " " << c.remain;
  }
}

TEST_F(TopInfoBarTest, PetActionTicks) {
  bar_->Initialize();
  struct Case {
    bool online;
    int value;
    int remain;
    const char* timer;
    const char* text;
    float gauge;
  };
  // The countdown appears only online with time remaining and is empty otherwise. The gauge is the
  // value over 4, capped at 1: one unit gives 0.25, and six give 1 while the text still says 6/4.
  const Case cases[] = {
      {true, 4, 0, "", "4/4", 1.0f},
      {true, 1, 125, "02:05", "1/4", 0.25f},
      {false, 1, 125, "", "1/4", 0.25f},
      {true, 6, 0, "", "6/4", 1.0f},  // overcharged: the gauge stays full
  };
  for (const Case& c : cases) {
    Online(c.online);
    user().petActionCurrency = c.value;
    petAction_->OnUpdatePetActionCurrency.Invoke(c.value, c.remain);
    EXPECT_EQ(bar_->Text_PetActionCurrencyTimer->text(), c.timer);
    EXPECT_EQ(bar_->Text_PetActionCurrency->text(), c.text);
    EXPECT_FLOAT_EQ(bar_->PgBar_PetActionCurrency->value(), c.gauge);
  }
}

TEST_F(TopInfoBarTest, FreeCurrencyBadgesFollowTheStageAndTheStoreDates) {
  const engine::DateTime now = BackendManager::DateTimeNow();
  // Each date is the moment a free offer becomes due. Cash is due now and candy in an hour, so the
  // badges below also show that one due offer is enough.
  engine::Prefs::SetString("StoreFreeCash", now.ToString("yyyyMMddHHmmss"));
  engine::Prefs::SetString("StoreFreeCandy", now.AddHours(1).ToString("yyyyMMddHHmmss"));
  // The badges must agree with each other: all differs from any as soon as they are mixed. An
  // empty list fails as well, since all would stay true and any false.
  const auto badgesOn = [&] {
    bool all = true, any = false;
    for (engine::GameObject* badge : bar_->Go_AdvertiseAlerts) {
      all = all && badge->activeSelf();
      any = any || badge->activeSelf();
    }
    EXPECT_EQ(all, any);
    return any;
  };
  // The stage is what holds the badges back here: with the same dates index 4 shows none and index
  // 5 shows them.
  StageIndex(4);
  bar_->SetAlert();
  EXPECT_FALSE(badgesOn());
  StageIndex(5);
  bar_->SetAlert();
  EXPECT_TRUE(badgesOn());

  // Both free in 3 s: off now, on once the check has counted down.
  engine::Prefs::SetString("StoreFreeCash", now.AddSeconds(3).ToString("yyyyMMddHHmmss"));
  engine::Prefs::SetString("StoreFreeCandy", now.AddSeconds(3).ToString("yyyyMMddHHmmss"));
  bar_->SetAlert();
  EXPECT_FALSE(badgesOn());
  // Still short of the 3 s; the further second takes the total to 3.5 s, past the moment both
  // offers are due.
  game_.RunFor(2.5);
  EXPECT_FALSE(badgesOn());
  game_.RunFor(1);
  EXPECT_TRUE(badgesOn());

  // Disabled store buttons hide the badges and stop the check; enabled ones start it again.
  bar_->SetAlert();
  bar_->SetActivationStoreBtn(false);
  EXPECT_FALSE(badgesOn());
  // Longer than the 3 s left, so a check that was still running would have switched the badges on.
  game_.RunFor(5);
  EXPECT_FALSE(badgesOn());
  bar_->SetActivationStoreBtn(true);
  game_.RunFor(3.5);  // the device clock stands still here: the check counts its 3 s again
  EXPECT_TRUE(badgesOn());
}

TEST_F(TopInfoBarTest, StoreButtonsIgnoreTapsWhileDisabled) {
  bar_->Initialize();
  bar_->SetActivationStoreBtn(false);
  EXPECT_FALSE(bar_->StoreBtn_GamePlayCurrency._active);
  EXPECT_FALSE(bar_->StoreBtn_DecorationCurrencyLeft._active);
  EXPECT_FALSE(bar_->StoreBtn_DecorationCurrencyRight._active);
  for (const char* handler : {"InApp", "InApp_Candy_Left", "InApp_Candy_Right", "BuyGamePlayCurrency"})
    EXPECT_TRUE(game_.Press(bar_, handler));
  // The presses above have to succeed, so these zero counts mean that the handlers ran without
  // opening a popup, not that they were missing.
  EXPECT_EQ(engine::CountObjectsOfType<Popup_Store>(), 0u);
  EXPECT_EQ(engine::CountObjectsOfType<Popup_BuyEnergy>(), 0u);
  // The icon fades out with the button.
  game_.RunFor(0.3);
  EXPECT_FLOAT_EQ(bar_->StoreBtn_CashCurrency.icon->myPackedSprite->alpha(), 0);

  // A running infinite-energy period keeps the energy purchase shut even with the buttons on.
  bar_->SetActivationStoreBtn(true);
  user().SetInfinityGamePlayCurrency(600);
  bar_->BuyGamePlayCurrency();
  EXPECT_EQ(engine::CountObjectsOfType<Popup_BuyEnergy>(), 0u);
  // The infinite period does not hold back the store, which opens as usual once the buttons are
  // on.
  bar_->InApp();
  EXPECT_EQ(engine::CountObjectsOfType<Popup_Store>(), 1u);
}

// Outside the house each screen that opens on top takes the name over, in the order the names are
// looked for.
TEST_F(TopInfoBarTest, AnalyticsNameOutsideTheHouse) {
  EXPECT_EQ(bar_->AnalyticsSceneName(), "");
  auto* result = engine::GameObject::Create("TycoonGameResult")->AddComponent<TycoonGameResult>();
  // Whether this object is active decides between the fail and the success name, so it is assigned
  // before the first query on this screen.
  result->Go_SuccessItems = engine::GameObject::Create("Go_SuccessItems", result->transform());
  result->Go_SuccessItems->SetActive(false);
  EXPECT_EQ(bar_->AnalyticsSceneName(), "screenview_result_fail");
  result->Go_SuccessItems->SetActive(true);
  EXPECT_EQ(bar_->AnalyticsSceneName(), "screenview_result_success");
  // The earlier screens are left in place, so each new name also proves precedence: upgrade goes
  // before start, start before retry, and retry before the result.
  engine::GameObject::Create("TycoonGameRetry")->AddComponent<TycoonGameRetry>();
  EXPECT_EQ(bar_->AnalyticsSceneName(), "screenview_continue");
  engine::GameObject::Create("TycoonGameStart")->AddComponent<TycoonGameStart>();
  EXPECT_EQ(bar_->AnalyticsSceneName(), "screenview_startpopup");
  auto* upgrade = engine::GameObject::Create("TycoonUpgradeUI")->AddComponent<TycoonUpgradeUI>();
  EXPECT_EQ(bar_->AnalyticsSceneName(), "screenview_startpopup") << "not open yet";
  // For this screen existing is not enough; it takes the name over only once IsOpen is set.
  upgrade->IsOpen = true;
  EXPECT_EQ(bar_->AnalyticsSceneName(), "screenview_upgrade");
}

}  // namespace
