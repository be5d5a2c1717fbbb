/*
 * Drives the pet-care popups as a player would and checks what they show, what they pay out and
 * what they leave behind. The tests put the pet, the profile, the network state or the ad service
 * into a known state, open a popup through PopupAdministrator and let the harness run frames
 * before reading texts by object path. Button presses, the back key and stretches of game time
 * then do the rest. Several tests loop over a table of cases inside one fixture, so those cases
 * share the profile, the clock and the static popup state. That is why a case ends by closing or
 * killing its popup before the next one opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CheckedPrefs.h"
#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Prefs.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "pets/PetAnimation.h"
#include "pets/Popup_CompletePetAction.h"
#include "pets/Popup_ConfirmPetInUI.h"
#include "pets/Popup_NotenoughPetActionCurrency.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserManager.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/Popup_Message.h"
#include "shop/AdvertiseManager.h"
#include "shop/Popup_Store.h"
#include "tests/pets/PetCareFixture.h"
#include "tests/support/AnalyticsLines.h"

namespace pets_test {
namespace {

class PetCarePopup : public PetPopupTest {
 protected:
  // A pet whose four cares were done `ago` seconds before now (its wait counts from then).
  PetAI* AllCaresDone(engine::DateTime completed, int kind = 3) {
    PetAI* walking = Walking(kind);
    Pet* pet = walking->GetMyPet();
    pet->IsCompleteEatGame = pet->IsCompleteWashGame = pet->IsCompletePlayGame = pet->IsCompleteStrokeGame = true;
    // 1 marks a cycle whose wait is running, 0 one that is not waiting. The countdown needs this
    // together with the four flags and the completion time, so the helper sets all of them.
    pet->CurrentActType = 1;
    pet->ActCompleteTime = completed;
    return walking;
  }
  static engine::DateTime Now() { return engine::DeviceClock::Now(); }
  void OpenOutOfEnergy() {
    PopupAdministrator::CreateNotenoughPetActionCurrencyPopup({0, 0, -900});
    harness_.Step();
  }
  // The ASSERT ends this helper only, not the test that called it. After a missing button the
  // caller goes on to its own checks, which then fail as well.
  void Answer(bool yes) {
    ASSERT_TRUE(harness_.PressButton(yes ? "Popup_Message/Go_Yes" : "Popup_Message/Go_No"));
    harness_.Steps(2);
  }
  static User& Profile() { return *UserManager::user; }
};

// ---- All cares done ----

TEST_F(PetCarePopup, TheCountdownStartsFromTheCycleAndClosesItselfAtZero) {
  struct Case {
    const char* name;
    double secondsSinceDone;
    const char* first;
    const char* oneSecondLater;
  };
  // The wait is 28800 seconds, and the first text is already one second below what is left. Done
  // 25199 seconds ago leaves 3601, shown as 3600, "01:00:00"; one second later it is 3599, and
  // below an hour the hours are dropped: "59:59".
  for (const Case c : {Case{"just done", 0, "07:59:59", "07:59:58"}, Case{"an hour left", 28800 - 3601, "01:00:00", "59:59"},
                       Case{"three seconds left", 28797, "00:02", "00:01"}}) {
    SCOPED_TRACE(c.name);
    PetAI* walking = AllCaresDone(Now().AddSeconds(-c.secondsSinceDone));
    PopupAdministrator::CreatePopupCompletePetAction(walking, {0, 0, -1000});
    harness_.Step();
    EXPECT_EQ(Text("Popup_CompletePetAction/Go_TimerObj/Text_Timer"), c.first);
    EXPECT_FALSE(Active("Popup_CompletePetAction/Go_NotConnectMsg"));
    harness_.RunFor(1.0);
    EXPECT_EQ(Text("Popup_CompletePetAction/Go_TimerObj/Text_Timer"), c.oneSecondLater);
    // Comparing doubles with == is exact here, because both sides come from the same whole-number
    // expression.
    if (c.secondsSinceDone == 28800 - 3601) {
      harness_.Pause(60);
      harness_.Step();
      // 3601 seconds, less one second run and 60 paused, leave 3540, which is 59:00. Taking the
      // pause off the displayed 59:59 would give 58:59, so the text has to come from the clock
      // again.
      EXPECT_EQ(Text("Popup_CompletePetAction/Go_TimerObj/Text_Timer"), "59:00") << "a minute away, shown at once";
    }
    // Picks the 28797 case alone, the others being 0 and 25199. Its three seconds are used up by
    // the 1.0 already run plus the 2.1 here.
    if (c.secondsSinceDone > 28000) {
      harness_.RunFor(2.1);
      EXPECT_EQ(harness_.FindComponent<Popup_CompletePetAction>(), nullptr) << "closed itself at 0";
      EXPECT_EQ(PopupAdministrator::PopupOpenCount, 0);
      const Pet* pet = walking->GetMyPet();
      EXPECT_EQ(pet->CurrentActType, 1) << "the cycle is care mode's to reset";
      EXPECT_TRUE(pet->IsCompleteEatGame);
    } else {
      // The long countdowns do not end by themselves within the test, so they are closed by hand.
      // Otherwise the next case would find two popups under the same path.
      ASSERT_TRUE(harness_.Press("Popup_CompletePetAction", "Exit"));
      harness_.Step();
    }
  }
}

TEST_F(PetCarePopup, OfflineTheCountdownIsReplacedByTheMessageAndNothingCloses) {
  // Three seconds are left, and the five seconds run below go past zero. Online this popup would
  // have closed itself by then.
  PetAI* walking = AllCaresDone(Now().AddSeconds(-28797));
  SetOnline(false);
  PopupAdministrator::CreatePopupCompletePetAction(walking, {0, 0, -1000});
  harness_.RunFor(5);  // also past the back key's guard
  EXPECT_TRUE(Active("Popup_CompletePetAction/Go_NotConnectMsg"));
  EXPECT_FALSE(Active("Popup_CompletePetAction/Go_TimerObj"));
  EXPECT_NE(harness_.FindComponent<Popup_CompletePetAction>(), nullptr);
  harness_.PressBack();
  harness_.Step();
  EXPECT_EQ(harness_.FindComponent<Popup_CompletePetAction>(), nullptr) << "the back key closes it";
}

TEST_F(PetCarePopup, ACycleParkedOfflineStartsItsWaitWhenTheCountdownFindsIt) {
  // Four cares done offline: the cycle waits in the year 3000 with its flag set.
  SetOnline(false);
  PetAI* walking = AllCaresDone(Now());
  Pet* pet = walking->GetMyPet();
  pet->CurrentActType = 0;
  // Puts the last completion one full wait into the past, so that no earlier wait is still running
  // when the check below finds the four cares done.
  pet->ActCompleteTime = Now().AddSeconds(-PetCV::PetActionWaitSecond);
  pet->CheckCompletePlayedGame(true);
  ASSERT_EQ(engine::Prefs::GetInt(Pet::NotConnectFlagKey(pet->Code), 0), 1);
  ASSERT_GT(pet->ActCompleteTime.Year(), 2900);

  SetOnline(true);
  // A minute separates finishing the cares from opening the popup. Counted from the cares, the
  // text would be about 07:59:00; the full 08:00:00 shows that the wait starts when the popup
  // finds the cycle.
  Advance(60);
  PopupAdministrator::CreatePopupCompletePetAction(walking, {0, 0, -1000});
  harness_.Step();
  EXPECT_EQ(Text("Popup_CompletePetAction/Go_TimerObj/Text_Timer"), "08:00:00");
  EXPECT_EQ(pet->CurrentActType, 1);
  EXPECT_EQ(pet->ActCompleteTime, Now());
  EXPECT_EQ(engine::Prefs::GetInt(Pet::NotConnectFlagKey(pet->Code), 0), 0);
  // Saved: a reload finds the wait running, not parked.
  PetManager::Load("");
  EXPECT_EQ(PetManager::GetMyPet(pet->Code)->CurrentActType, 1);
  EXPECT_LT(PetManager::GetMyPet(pet->Code)->ActCompleteTime.Year(), 2900);
}

TEST_F(PetCarePopup, TheModelIsAFreshUIPetFacingLeftAndSizedByCategory) {
  struct Case {
    int kind;
    float scale;
  };
  for (const Case c : {Case{3, 250}, Case{28, 200}}) {
    SCOPED_TRACE(c.kind);
    PetAI* walking = AllCaresDone(Now(), c.kind);
    PopupAdministrator::CreatePopupCompletePetAction(walking, {0, 0, -1000});
    harness_.Step();
    auto* popup = harness_.FindComponent<Popup_CompletePetAction>();
    ASSERT_NE(popup, nullptr);
    auto* model = popup->Tf_PetParent->gameObject()->GetComponentInChildren<PetAnimation>();
    ASSERT_NE(model, nullptr);
    // Two PetAnimation components are alive at this point, one on the walking pet and one under
    // the popup's parent. The popup has to build its own, since it changes scale, facing and
    // layer.
    EXPECT_NE(model, walking->GetComponentInChildren<PetAnimation>()) << "not the walking pet's model";
    EXPECT_EQ(model->transform()->localScale(), (engine::Vec3{c.scale, c.scale, 1}));
    EXPECT_FALSE(model->MySkel->flipX()) << "facing left";
    EXPECT_EQ(model->gameObject()->layer(), engine::Layers::NameToLayer("UI"));
    popup->Exit();
    harness_.Step();
  }
}

// ---- Out of energy ----

TEST_F(PetCarePopup, TheRefillTimerCountsToTheNextEnergyAndIsEmptyWhileFull) {
  struct Case {
    const char* name;
    int held;
    double sinceCharge;
    bool online;
    const char* timer;
  };
  // One energy takes 1800 seconds: 100 of them gone leave 1700, which is 28:20. At the maximum of
  // 4 the text is empty although the timer object stays active; offline the message takes the
  // timer object's place.
  for (const Case c : {Case{"one short", 3, 100, true, "28:20"}, Case{"full", 4, 100, true, ""},
                       Case{"offline", 1, 100, false, ""}}) {
    SCOPED_TRACE(c.name);
    SetOnline(c.online);
    Profile().petActionCurrency = c.held;
    Profile().petActionCurrencyLastChargingTime = Now().AddSeconds(-c.sinceCharge);
    OpenOutOfEnergy();
    EXPECT_EQ(harness_.FindComponent<Popup_NotenoughPetActionCurrency>()->Text_PAEnergyTimer->text(), c.timer);
    EXPECT_EQ(Active("Popup_NotenoughPetActionCurrency/Go_NotConnectMsg"), !c.online);
    EXPECT_EQ(Active("Popup_NotenoughPetActionCurrency/Go_TimerObj"), c.online);
    harness_.RunFor(0.7);  // the back key ignores a press right after an entry was pushed
    harness_.PressBack();
    harness_.Step();
    ASSERT_EQ(harness_.FindComponent<Popup_NotenoughPetActionCurrency>(), nullptr);
  }
  // Closed, it no longer listens to the profile's timer.
  EXPECT_EQ(Profile().OnPetActionCurrencyTimerUpdate.Count(), 0u);
}

TEST_F(PetCarePopup, JewelsRefillToExactlyTheMaximumOnlyAfterAYes) {
  auto* analytics = test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>());
  (void)analytics;
  struct Case {
    const char* name;
    int held;
    int jewels;
    bool yes;
    int energyAfter;
    int jewelsAfter;
    bool stays;
    bool store;
  };
  // The price is a flat 30 jewels, however much energy is missing: 0 goes to 4 and 100 jewels to
  // 70, while 3 goes to 4 for the same 30. With 29 jewels a yes opens the store, and the popup
  // stays with nothing spent.
  for (const Case c : {Case{"from none", 0, 100, true, 4, 70, false, false},
                       Case{"from three", 3, 30, true, 4, 0, false, false},
                       Case{"declined", 1, 100, false, 1, 100, true, false},
                       Case{"too few jewels", 1, 29, true, 1, 29, true, true}}) {
    SCOPED_TRACE(c.name);
    test::ClearAnalytics();
    Profile().petActionCurrency = c.held;
    Profile().cashCurrency = c.jewels;
    OpenOutOfEnergy();
    EXPECT_EQ(Text("Popup_NotenoughPetActionCurrency/Go_BuyBtn/Text_Price"), "30");
    ASSERT_TRUE(harness_.PressButton("Popup_NotenoughPetActionCurrency/Go_BuyBtn"));
    harness_.Step();
    auto* question = harness_.FindComponent<Popup_Message>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->transform()->position().z, -950);
    Answer(c.yes);
    EXPECT_EQ(Profile().petActionCurrency, c.energyAfter);
    EXPECT_EQ(Profile().cashCurrency, c.jewelsAfter);
    EXPECT_EQ(harness_.FindComponent<Popup_NotenoughPetActionCurrency>() != nullptr, c.stays);
    EXPECT_EQ(harness_.FindComponent<Popup_Store>() != nullptr, c.store);
    const std::vector<std::string> lines = test::AnalyticsLines();
    // The empty check has to come first, as back() on an empty vector is undefined. Only the last
    // line counts, and the log was cleared at the start of the case, so a match belongs to this
    // purchase.
    const bool logged = !lines.empty() && lines.back() == "Resource sink jewel 30 charge heart";
    EXPECT_EQ(logged, !c.stays);
    PopupAdministrator::AllKill();
    // The store is looked up and destroyed separately after AllKill, so that the next case's check
    // for a store does not find this one.
    if (auto* store = harness_.FindComponent<Popup_Store>()) engine::Destroy(store->gameObject());
    harness_.Step();
  }
}

TEST_F(PetCarePopup, TheVideoGivesOneEnergyWhenWatchedAndStampsItsCooldownEitherWay) {
  engine::GameObject::Create("Ads")->AddComponent<AdvertiseManager>();
  harness_.Step();
  sdk::ads::RewardedVideoService& service = sdk::ads::RewardedVideoService::Get();
  struct Case {
    const char* name;
    bool ready;
    bool watched;
    int energyAfter;
    bool closes;
  };
  for (const Case c : {Case{"no video", false, false, 0, false}, Case{"watched", true, true, 1, true},
                       Case{"left early", true, false, 0, false}}) {
    SCOPED_TRACE(c.name);
    // A stamp from the case before would still be valid in the same hour and could hide the video
    // button.
    engine::Prefs::DeleteKey("PAEnergyCooltime");
    service.Flush();
    service.SetAvailable(c.ready);
    // Scripts the next showing to end without a reward. The watched case pushes nothing and relies
    // on the service's default outcome.
    if (c.ready && !c.watched) service.Script().Push("show", sdk::ScriptedOutcome::Answer(sdk::ads::kOrderClosedWithoutReward));
    service.Flush();
    harness_.Step();
    // The list of placements keeps growing over the cases, so the comparison below looks only at
    // entries after this position.
    const std::size_t shownBefore = service.ShownPlacements().size();
    Profile().petActionCurrency = 0;
    OpenOutOfEnergy();
    auto* popup = harness_.FindComponent<Popup_NotenoughPetActionCurrency>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Go_ShowVideoBtn->activeSelf(), c.ready);
    EXPECT_EQ(popup->Go_BuyBtn->transform()->localPosition().x == 0, !c.ready) << "the buy button is centred alone";
    if (c.ready) {
      ASSERT_TRUE(harness_.PressButton("Popup_NotenoughPetActionCurrency/Go_ShowVideoBtn"));
      harness_.Step();
      service.Flush();  // the video's events, handled in the next frame
      harness_.Step();
      const std::vector<std::string> shown = service.ShownPlacements();
      EXPECT_EQ(std::vector<std::string>(shown.begin() + shownBefore, shown.end()), (std::vector<std::string>{"heart"}));
      // The stamp is cut to the hour: 14:05 and 14:55 give the same text. It is expected after an
      // abandoned video too, although that one pays no energy.
      EXPECT_EQ(engine::Prefs::GetString("PAEnergyCooltime"), Now().ToString("yyyyMMddHH"));
    }
    EXPECT_EQ(Profile().petActionCurrency, c.energyAfter);
    EXPECT_EQ(harness_.FindComponent<Popup_NotenoughPetActionCurrency>() == nullptr, c.closes);
    PopupAdministrator::AllKill();
    harness_.Step();
  }
}

TEST_F(PetCarePopup, ARewardNeverChargesPastTheMaximum) {
  Profile().petActionCurrency = 4;
  OpenOutOfEnergy();
  harness_.FindComponent<Popup_NotenoughPetActionCurrency>()->Success();
  EXPECT_EQ(Profile().petActionCurrency, 4);
}

TEST_F(PetCarePopup, TheJewelSitsLeftOfThePriceByTheTextsWidth) {
  PopupAdministrator::CreateNotenoughPetActionCurrencyPopup({0, 0, -900});
  auto* popup = harness_.FindComponent<Popup_NotenoughPetActionCurrency>();
  ASSERT_NE(popup, nullptr);
  const float expected = popup->Text_Price->transform()->localPosition().x - popup->Text_Price->preferredWidth() / 2;
  EXPECT_FLOAT_EQ(popup->Tf_GemIcon->localPosition().x, expected);
  // Guards the check above: with a width of 0 the jewel would sit on the price's own x and the
  // formula would still hold.
  EXPECT_GT(popup->Text_Price->preferredWidth(), 0);
}

// ---- First visit ----

TEST_F(PetCarePopup, TheFirstVisitGiftComesOnceHoweverThePopupCloses) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "button");
    int gifts = 0;
    // The callback holds gifts by reference, so the popup must be gone before the iteration ends.
    // The count must be exactly 1 on both ways out, neither lost on the back key nor paid twice by
    // the button.
    PopupAdministrator::CreateConfirmPetInUIPopup([&] { ++gifts; }, {0, 0, -900});
    harness_.Step();
    EXPECT_EQ(Text("Popup_ConfirmPetInUI/Text_Count"), "Care energy x4");
    if (byBackKey) {
      harness_.RunFor(0.7);  // the back key ignores a press right after an entry was pushed
      harness_.PressBack();
    } else {
      ASSERT_TRUE(harness_.PressButton("Popup_ConfirmPetInUI/Btn_Done"));
    }
    harness_.Steps(2);
    EXPECT_EQ(gifts, 1);
    EXPECT_EQ(harness_.FindComponent<Popup_ConfirmPetInUI>(), nullptr);
    EXPECT_EQ(PopupAdministrator::PopupOpenCount, 0);
    EXPECT_FALSE(camera->IsBlockInput);
  }
}

}  // namespace
}  // namespace pets_test
