// The continue offer of a failing stage: what it shows for each reason, the first-time gift with its
// guided touch, and each way of answering (booster, jewels, video, decline, back key), each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "platform/AnalyticsManager.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/Localization.h"
#include "shell/Popup_Message.h"
#include "shell/PopupAdministrator.h"
#include "shop/AdvertiseManager.h"
#include "shop/Popup_Store.h"
#include "shop/StoreType.h"
#include "story/QuillbitTutorialButton.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/tycoon_screens/StartScreenFixture.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"

namespace {

using R = TycoonRetryType;
using F = TycoonGameFailType;
using M = TycoonGameMode;

// Fixture for the continue offer. Open creates the popup with a callback that appends each reply
// to answers, and Offer searches the scene afresh, so it returns null once the offer has closed.
// The overlay is kept as a member because the gift tests read its state and touch its button.
// CloseAll returns the scene to a state in which the next table row can open its own offer.
class TycoonContinueOffer : public StartScreenFixture {
 protected:
  TycoonContinueOffer() {
    test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>());
    overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
    game().Step();
  }

  TycoonGameRetry* Open(R type, M mode = M::ScoreMode, F fail = F::Normal, int remain = 40, bool hard = false) {
    // Emptied at each opening, so a test compares only the replies of the offer it just opened. A
    // list rather than a single flag makes a second reply visible as a second element.
    answers.clear();
    PopupAdministrator::CreateTycoonGameRetry(hard, type, mode, fail, remain, [this](bool yes) { answers.push_back(yes); });
    game().Step();
    return Offer();
  }
  TycoonGameRetry* Offer() const { return engine::FindObjectOfType<TycoonGameRetry>(); }
  // The guide is stopped first, because its button can still target the offer that is destroyed
  // next. The last frame lets the destruction land; without it the next Offer call could find the
  // old popup.
  void CloseAll() {
    overlay->ForceQuit();
    for (auto* offer : engine::FindObjectsOfType<TycoonGameRetry>()) engine::Destroy(offer->gameObject());
    for (auto* store : engine::FindObjectsOfType<Popup_Store>()) engine::Destroy(store->gameObject());
    back->Clear();
    game().Step();
  }

  QuillbitTutorialManager* overlay = nullptr;
  std::vector<bool> answers;
};

TEST_F(TycoonContinueOffer, WhatEachOfferShows) {
  struct Case {
    const char* what;
    R type;
    M mode;
    F fail;
    int stage;         // the player's current stage index
    bool tutorialDone; // tutorial 17 (time) or 18 (customers) already cleared
    int addTime, addCustomer;
    // Expected.
    const char* headline;  // which headline icon shows
    const char* title;
    // For time and customer offers this is the goal icon: score is 0, like 1 and relay 2. For
    // penalties it follows the reason instead: leave 0, drop 1, broken 2.
    int frame;             // remain icon frame, or penalty frame
    std::string guide;
    // Read after opening, so a gift is already included: the row at stage 5 starts with no
    // customer booster and expects 1 here.
    int count;             // owned count shown; -1 when the count block is hidden
    bool useMarker;        // the use marker instead of the price
    bool gift;             // one booster given and the touch guided
  };
  const std::string lack = Localization::Get("Message_Lack");
  // The number is used twice: it first completes the text key and then fills the text found under
  // it. For a drop, penalty(1) looks up Message_Lack_Penalty1 and formats that text with 1.
  auto penalty = [](int n) { return engine::Format(Localization::Get(engine::Format("Message_Lack_Penalty{0}", n)), n); };
  // The rows at stages 5 and 4 differ in the gift because of the stage, and mark the lowest stage
  // at which the customer gift is expected. Penalty rows own boosters in two cases to show that
  // these do not replace the price.
  const Case cases[] = {
      {"time-out with two boosters", R::TimeOut, M::ScoreMode, F::Normal, 8, true, 2, 0, "Go_Icon_Clock",
       "TycoonLackTime", 0, lack, 2, true, false},
      {"customer-out on a like goal, none owned", R::CustomerOut, M::LikeMode, F::Normal, 8, true, 3, 0,
       "Go_Icon_Customer", "TycoonLackCustomer", 1, lack, 0, false, false},
      {"customer-out at stage 5 before its tutorial: the gift", R::CustomerOut, M::RelayMode, F::Normal, 5, false, 0,
       0, "Go_Icon_Customer", "TycoonLackCustomer", 2, lack, 1, true, true},
      {"the same at stage 4: no gift, jewels", R::CustomerOut, M::ScoreMode, F::Normal, 4, false, 0, 0,
       "Go_Icon_Customer", "TycoonLackCustomer", 0, lack, 0, false, false},
      {"time-out before its tutorial at stage 9", R::TimeOut, M::ScoreMode, F::Normal, 9, false, 0, 0,
       "Go_Icon_Clock", "TycoonLackTime", 0, lack, 1, true, true},
      {"penalty for a customer leaving", R::Penalty, M::ScoreMode, F::Leave, 8, false, 2, 2, "Go_Icon_Penalty",
       "TycoonLackPenalty", 0, penalty(0), -1, false, false},
      {"penalty for a drop, boosters owned: still jewels", R::Penalty, M::LikeMode, F::Drop, 8, true, 2, 2,
       "Go_Icon_Penalty", "TycoonLackPenalty", 1, penalty(1), -1, false, false},
      {"penalty for a broken item", R::Penalty, M::ScoreMode, F::Broken, 8, true, 0, 0, "Go_Icon_Penalty",
       "TycoonLackPenalty", 2, penalty(2), -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    User& user = Player(c.stage);
    user.item_AddTime_count = c.addTime;
    user.item_AddCustomer_count = c.addCustomer;
    // A row whose tutorial is open sets no list here, so it relies on the Player call above giving
    // a player without 17 and 18.
    if (c.tutorialDone) user.ClearedTutorialList = {17, 18};
    const int tutorial = c.type == R::TimeOut ? 17 : 18;
    TycoonGameRetry* offer = Open(c.type, c.mode, c.fail, c.type == R::Penalty ? 0 : 40);
    ASSERT_NE(offer, nullptr);

    // Icons are matched by object name, so the headline strings in the table must equal the names
    // in the template. Exactly one of the three may be active.
    for (auto* icon : {offer->Go_Icon_Clock, offer->Go_Icon_Customer, offer->Go_Icon_Penalty})
      EXPECT_EQ(icon->activeSelf(), icon->name() == c.headline) << icon->name();
    EXPECT_EQ(offer->Text_Title->text(), Localization::Get(c.title));
    EXPECT_EQ(offer->Text_LackGuide->text(), c.guide);
    const bool isPenalty = c.type == R::Penalty;
    EXPECT_EQ(offer->Go_Goal->activeSelf(), !isPenalty);
    EXPECT_EQ(offer->Go_Penalty->activeSelf(), isPenalty);
    if (isPenalty) {
      EXPECT_EQ(offer->Ps_Penalty->frameIndex(), c.frame);
      EXPECT_FALSE(offer->Go_Count->activeSelf());
      EXPECT_EQ(offer->Text_GuideNote->text(), Localization::Get("TycoonLackPenaltyDescription"));
    } else {
      EXPECT_EQ(offer->Ps_RemainIcon->frameIndex(), c.frame);
      EXPECT_EQ(offer->Text_Remain->text(), "40");
      EXPECT_EQ(offer->Text_Count->text(), std::to_string(c.count));
      if (c.type == R::TimeOut) {
        EXPECT_EQ(offer->Text_GuideNote->text(),
                  engine::Format(Localization::Get("TycoonLackTimeDescription"), TycoonCV::RetryTime));
      }
    }
    // The flag, the use marker and the price must agree: either a booster pays and the price is
    // hidden, or jewels pay and the price reads 50.
    EXPECT_EQ(offer->IsUseRetry, c.useMarker);
    EXPECT_EQ(offer->Go_UseText->activeSelf(), c.useMarker);
    EXPECT_EQ(offer->Text_CashPrice->gameObject()->activeSelf(), !c.useMarker);
    if (!c.useMarker) {
      EXPECT_EQ(offer->Text_CashPrice->text(), "50");
    }
    // The pay button stands alone, centred.
    EXPECT_EQ(offer->Go_RetryBtn->transform()->localPosition().x, 0);
    EXPECT_FALSE(offer->Go_RetryAdBtn->activeSelf());

    const int gifted = c.gift ? 1 : 0;
    // Only the counter that fits the offer's type may rise, and it rises on opening, before
    // anything is touched. At stage 9 the time booster goes from 0 to 1 while the customer booster
    // stays at 0.
    EXPECT_EQ(user.item_AddTime_count, c.addTime + (c.gift && c.type == R::TimeOut ? gifted : 0));
    EXPECT_EQ(user.item_AddCustomer_count, c.addCustomer + (c.gift && c.type == R::CustomerOut ? gifted : 0));
    // Gives the guide time to start. Rows without a gift wait just as long, so a guide that should
    // not appear has the same chance to show itself.
    game().RunFor(1.5);
    EXPECT_EQ(overlay->DoingTutorial && overlay->CurrentPlayedIndex == tutorial, c.gift);
    if (c.gift) {
      // The guide's big button calls the offer's own Buy, so the guided touch takes the same path
      // as the pay button.
      EXPECT_EQ(overlay->Btn_Big->TargetMethod, "Buy");
      EXPECT_EQ(overlay->Btn_Big->TargetClass.get(), offer);
    }
    EXPECT_TRUE(HasLine("screenview_continue"));
    CloseAll();
  }
}

TEST_F(TycoonContinueOffer, TheGuidedTouchSpendsTheGift) {
  User& user = Player(5);
  TycoonGameRetry* offer = Open(R::CustomerOut);
  ASSERT_NE(offer, nullptr);
  ASSERT_EQ(user.item_AddCustomer_count, 1);
  game().RunFor(1.5);
  ASSERT_TRUE(overlay->DoingTutorial);
  // Touches the guide's button instead of the offer's, which covers the link from overlay to
  // offer. The booster count goes from 0 to 1 on opening and back to 0 here.
  overlay->Btn_Big->ButtonAction();
  game().RunFor(0.5);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(user.item_AddCustomer_count, 0);
  EXPECT_EQ(user.cashCurrency, 300) << "the gift, not the jewels, pays";
  EXPECT_EQ(Offer(), nullptr);
}

TEST_F(TycoonContinueOffer, JewelsYesNoAndTooFew) {
  struct Case {
    const char* what;
    int cash;
    bool yes;
    // Expected.
    std::vector<bool> answers;
    int cashAfter;
    bool offerStays;
    bool store;
  };
  // The price is 50: 120 jewels leave 70, while 30 are too few, so nothing is taken, the offer
  // stays and the store opens over it. Answering no also keeps the offer open and sends no reply.
  const Case cases[] = {
      {"yes with enough jewels", 120, true, {true}, 70, false, false},
      {"no", 120, false, {}, 120, true, false},
      {"yes with too few", 30, true, {}, 30, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    User& user = Player(8, 5, c.cash);
    // With both tutorials cleared no booster is given, so the offer has to ask for jewels. The
    // assertion on IsUseRetry below guards this precondition.
    user.ClearedTutorialList = {17, 18};
    // Needed in each row, because the table also expects the retry line to be absent: a line left
    // by the paying first row would break the two after it.
    test::ClearAnalytics();
    TycoonGameRetry* offer = Open(R::TimeOut);
    ASSERT_NE(offer, nullptr);
    ASSERT_FALSE(offer->IsUseRetry);
    ASSERT_TRUE(game().Press(offer, "Buy"));
    // The confirmation is expected in each row, even with too few jewels; the balance matters only
    // after a yes.
    ASSERT_TRUE(Confirm(c.yes));
    game().RunFor(0.5);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(user.cashCurrency, c.cashAfter);
    EXPECT_EQ(Offer() != nullptr, c.offerStays);
    auto* store = engine::FindObjectOfType<Popup_Store>();
    EXPECT_EQ(store != nullptr, c.store);
    if (store) {
      EXPECT_EQ(store->MyType, StoreType::Cash);
      EXPECT_EQ(store->ScreenTypeToAnalytics, "screenview_continue");
    }
    EXPECT_EQ(HasLine("reTryTycoonGame"), c.yes && c.cash >= 50);
    CloseAll();
  }
}

TEST_F(TycoonContinueOffer, DeclineAndTheBackKeyAnswerFalseOnce) {
  for (const bool byBackKey : {false, true}) {
    SCOPED_TRACE(byBackKey ? "back key" : "close button");
    User& user = Player(8);
    user.ClearedTutorialList = {17, 18};
    TycoonGameRetry* offer = Open(R::CustomerOut);
    ASSERT_NE(offer, nullptr);
    if (byBackKey)
      game().PressBack();
    else
      ASSERT_TRUE(game().Press(offer, "Exit"));
    // A second touch in the same frame, before the close lands, answers nothing more.
    if (TycoonGameRetry* still = Offer()) still->Exit();
    game().RunFor(0.5);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_EQ(user.cashCurrency, 300);
    // Pressed once more after the offer has gone. An entry still registered for it would add a
    // second reply.
    game().PressBack();
    game().Step();
    EXPECT_EQ(answers.size(), 1u) << "no back-key entry is left behind";
  }
}

TEST_F(TycoonContinueOffer, AWatchedVideoContinuesForFreeAndCountsTheDay) {
  auto* ads = engine::GameObject::Create("AdvertiseManager")->AddComponent<AdvertiseManager>();
  sdk::ads::RewardedVideoService& service = sdk::ads::RewardedVideoService::Get();
  game().Step();
  // This flush and the frame after it bring the video to the ready state asserted below. The later
  // flush comes after the video was shown, and only then is the reply expected.
  service.Flush();
  game().Step();
  ASSERT_TRUE(ads->IsReadyToRewardAd());
  User& user = Player(8);
  user.ClearedTutorialList = {17, 18};
  // Starts at 2 rather than at nothing, so the expected 3 proves that the stored count is raised
  // and not simply set to 1.
  engine::CheckedPrefs::SetInt("DailyRetryCount", 2);
  test::ClearAnalytics();
  TycoonGameRetry* offer = Open(R::TimeOut);
  ASSERT_TRUE(game().Press(offer, "ShowAdvertise"));
  EXPECT_EQ(service.ShownPlacements().back(), "retry");
  service.Flush();
  game().RunFor(0.5);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(engine::CheckedPrefs::GetInt("DailyRetryCount"), 3);
  EXPECT_EQ(user.cashCurrency, 300);
  EXPECT_TRUE(HasLine("reTryTycoonGame"));
  EXPECT_EQ(Offer(), nullptr);
}

// Through the whole session: a stage that times out is continued by a booster, then by jewels.
TEST_F(TycoonContinueOffer, AFailingStageContinuedByABoosterThenByJewels) {
  // The limit of 2 runs out long before the goal of 100 could be met, which brings the first offer
  // within the 4 seconds allowed below.
  kit.StageFile(8, 0, Stage().Chapter(1).EndType(0).Limit(2).GoalType(0).Goal(100));
  test::TycoonSessionKit::Profile profile;
  profile.currentStageIndex = 8;
  profile.addTime = 1;
  profile.clearedTutorials = {17, 18};
  User& user = kit.Player(profile);
  // Set by hand because this test builds its player from a kit profile and bypasses the fixture's
  // Player, which would have given the 300 jewels.
  user.cashCurrency = 300;
  ASSERT_TRUE(kit.Enter(8, 0));
  ASSERT_TRUE(kit.Start());

  ASSERT_TRUE(game().RunUntil([&] { return kit.Offer() != nullptr; }, 4));
  EXPECT_TRUE(kit.Offer()->IsUseRetry);
  ASSERT_TRUE(kit.ContinueByButton());
  EXPECT_EQ(kit.Offer(), nullptr);
  EXPECT_EQ(user.item_AddTime_count, 0);
  EXPECT_EQ(kit.LimitText(), "30");

  // After a continue the clock restarts at 30, so 32 seconds cover the whole new limit with a
  // little to spare. The only booster is spent by now, so this offer must ask for jewels: 300 - 50
  // leaves 250.
  ASSERT_TRUE(game().RunUntil([&] { return kit.Offer() != nullptr; }, 32));
  EXPECT_FALSE(kit.Offer()->IsUseRetry);
  ASSERT_TRUE(kit.ContinueByButton());
  EXPECT_EQ(kit.Offer(), nullptr);
  EXPECT_EQ(user.cashCurrency, 250);
  EXPECT_EQ(kit.LimitText(), "30");

  ASSERT_TRUE(game().RunUntil([&] { return kit.Offer() != nullptr; }, 32));
  // Declining the third offer is what ends the stage; the result screen must then follow, marked
  // as failed.
  ASSERT_TRUE(kit.DeclineByButton());
  ASSERT_TRUE(game().RunUntil([&] { return kit.Result() != nullptr; }, 2));
  EXPECT_FALSE(kit.Result()->successGame);
}

}  // namespace
