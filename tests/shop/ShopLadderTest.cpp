// The daily ad ladder from the lobby's free video button: one rung per paid video, a minute apart,
// the completed day, the daily reset onto the next ladder, and the question that suggests a video.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/TestDefaults.h"
#include "engine/text/TextMesh.h"
#include "profile/UserCV.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/TextMeshProTimer.h"
#include "shop/AdvertiseManager.h"
#include "shop/AdvertiseRewardListOjbect.h"
#include "shop/Popup_IntendAdvertise.h"
#include "shop/Popup_ShowAdvertise.h"
#include "tests/house/LobbyTest.h"
#include "tests/shop/ShopLobbyFixture.h"

namespace {

using shop_test::Persistent;
using shop_test::SetOnline;
// The constructor prepares everything before a test calls Enter(): the network switched on, the
// two managers the ladder needs, the player and the day's reset time. Enter() then starts the
// lobby on that state, so a test that wants another start must change it first.
class ShopLadder : public LobbyTest {
 protected:
  ShopLadder() {
    SetOnline(true);
    Persistent<BackButtonManager>("BackButtonManager");
    Persistent<AdvertiseManager>("AdvertiseManager");
    SetPlayer(5);
    DayAlreadyGreeted();
    // The reset falls a day after this time. Starting it at now leaves a full day, so the seven
    // minutes of the ladder test cannot run into it.
    UserManager::user->AdvertiseResetTime = BackendManager::DateTimeNow();
  }
  // Reachability is a static of the application and outlives the fixture; without this the offline
  // test would leave later tests offline.
  ~ShopLadder() override { SetOnline(true); }
  // Hands out the waiting video answers first, then runs a frame so that what they changed is in
  // place when the test looks.
  void Deliver() {
    videos.Flush();
    game_.Step();
  }
  // The device clock and the game's clock move on together.
  void Seconds(int count) {
    // Single steps keep the two clocks within a second of each other, so a countdown never sees
    // one run ahead by the whole span.
    for (int i = 0; i < count; ++i) {
      engine::TestDefaults::AdvanceDeviceClock(1);
      game_.RunFor(1);
    }
  }
  // Returns null when no popup came up, so callers assert on it. The press is only an EXPECT
  // because gtest's ASSERT cannot be used in a function that returns a value.
  Popup_ShowAdvertise* OpenFromLobby() {
    EXPECT_TRUE(game_.Press(lobby_, "ShowVideo"));
    game_.Step();
    Deliver();
    return engine::FindObjectOfType<Popup_ShowAdvertise>();
  }
  // Every type not named here reads the decoration balance, so this holds for ladders that pay in
  // these three currencies.
  static int Held(RewardType type) {
    const User& user = *UserManager::user;
    switch (type) {
      case RewardType::Currency_Cash: return user.cashCurrency;
      case RewardType::Currency_Upgrade: return user.upgradeCurrency;
      default: return user.decorationCurrency;
    }
  }

  sdk::ads::RewardedVideoService& videos = sdk::ads::RewardedVideoService::Get();
};

// The expected rewards are read from the game's own table for ladder 0, so changed amounts need no
// change here. The length is asserted because the loop indexes rungs 0 to 6.
TEST_F(ShopLadder, SevenVideosClimbTheLadderAMinuteApartAndEndTheDay) {
  ASSERT_TRUE(Enter());
  Deliver();
  ASSERT_TRUE(Shown(lobby_->FreeVideoButton));
  Popup_ShowAdvertise* popup = OpenFromLobby();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->Text_Description->text(), Localization::Get("UI_ShowAdvertiseDescription"));
  const auto ladder = UserCV::AdvertiseRewardList(0);
  ASSERT_TRUE(ladder && ladder->size() == 7u);

  // Each pass starts with a video allowed and ends by waiting until the next one is. At rung 2,
  // for example, object 2 is current, object 1 is checked, and the level reads 3 after the video.
  for (int rung = 0; rung < 7; ++rung) {
    SCOPED_TRACE(rung);
    ASSERT_TRUE(popup->IsValidShowVideo);
    EXPECT_TRUE(popup->rewardObjects[rung]->Go_Current->activeSelf());
    EXPECT_FALSE(popup->rewardObjects[rung]->Go_Block->activeSelf());
    if (rung > 0) {
      EXPECT_TRUE(popup->rewardObjects[rung - 1]->Go_Check->activeSelf());
    }
    const RewardType type = (*ladder)[rung].Type;
    // Read before the press, because the reward is already in the balance once the answer is
    // delivered, while its effect is still running.
    const int before = Held(type);
    ASSERT_TRUE(game_.Press(popup, "ShowAdvertise"));
    Deliver();
    EXPECT_EQ(Held(type), before + (*ladder)[rung].Count);
    EXPECT_EQ(UserManager::user->AdvertiseLevel, rung + 1);
    EXPECT_TRUE(popup->IsEffecting);
    ASSERT_TRUE(game_.Press(popup, "Exit"));
    game_.Step();
    ASSERT_NE(engine::FindObjectOfType<Popup_ShowAdvertise>(), nullptr) << "not while the reward flies";
    game_.RunUntil([popup] { return !popup->IsEffecting; }, 3);
    EXPECT_FALSE(popup->IsEffecting);
    // The last rung has no minute to wait for; the finished day is checked after the loop.
    if (rung == 6) break;

    // Within the minute the button counts down and a press shows nothing.
    EXPECT_FALSE(popup->IsValidShowVideo);
    EXPECT_TRUE(popup->btnTimer->gameObject()->activeSelf());
    EXPECT_FALSE(popup->Go_BtnShowAdText->activeSelf());
    ASSERT_TRUE(game_.Press(popup, "ShowAdvertise"));
    Deliver();
    EXPECT_EQ(UserManager::user->AdvertiseLevel, rung + 1);
    Seconds(60);
  }
  EXPECT_FALSE(popup->Go_Btn->activeSelf());
  EXPECT_EQ(popup->Text_Description->text(), Localization::Get("UI_CompleteAdvertiseDescription"));
  EXPECT_FALSE(Shown(lobby_->FreeVideoButton)) << "the lobby's button goes with the last rung";
  ASSERT_TRUE(game_.Press(popup, "Exit"));
  game_.RunFor(0.5);
  EXPECT_EQ(engine::FindObjectOfType<Popup_ShowAdvertise>(), nullptr);
}

// The network goes only after the popup is open, so the refusal comes from the press on the video
// button and not from the way in.
TEST_F(ShopLadder, OfflineNoVideoIsShown) {
  ASSERT_TRUE(Enter());
  Deliver();
  Popup_ShowAdvertise* popup = OpenFromLobby();
  ASSERT_NE(popup, nullptr);
  SetOnline(false);
  ASSERT_TRUE(game_.Press(popup, "ShowAdvertise"));
  Deliver();
  EXPECT_EQ(UserManager::user->AdvertiseLevel, 0);
  EXPECT_FALSE(popup->IsEffecting);
}

TEST_F(ShopLadder, TheResetCountdownShowsInTheLastTwoHoursAndMovesOntoTheNextLadder) {
  struct Case {
    int ladder;
    int next;
  };
  ASSERT_TRUE(Enter());
  // The first case steps to the following ladder, the second wraps from the last one, 2, back to
  // 0.
  for (const Case c : {Case{0, 1}, Case{2, 0}}) {
    SCOPED_TRACE(c.ladder);
    User& user = *UserManager::user;
    user.AdvertiseListIndex = c.ladder;
    // A level above 0 makes the return to the first rung visible. The reset times below count from
    // a day ago: now minus 24 hours plus 3 hours leaves 3 hours.
    user.AdvertiseLevel = 3;
    // Three hours to the reset: no countdown yet.
    user.AdvertiseResetTime = BackendManager::DateTimeNow().AddDays(-1).AddHours(3);
    auto* popup = PopupAdministrator::CreatePopupShowAdvertise({0, 0, -900})->GetComponent<Popup_ShowAdvertise>();
    game_.Step();
    EXPECT_FALSE(popup->Go_TimeLimiter->activeSelf());
    // Five seconds to the reset, as seen after a pause.
    user.AdvertiseResetTime = BackendManager::DateTimeNow().AddDays(-1).AddSeconds(5);
    // A pause of no length moves no clock; it only makes the popup read the changed reset time
    // again on resume.
    game_.Pause(0);
    game_.Step();
    EXPECT_TRUE(popup->Go_TimeLimiter->activeSelf());
    EXPECT_EQ(popup->Text_ListRefreshTimer->text(), "00:05");
    // One second more than the five left, so the countdown is surely past zero.
    Seconds(6);
    EXPECT_EQ(user.AdvertiseLevel, 0);
    EXPECT_EQ(user.AdvertiseListIndex, c.next);
    EXPECT_TRUE(popup->rewardObjects[0]->Go_Current->activeSelf());
    engine::Destroy(popup->gameObject());
    game_.Step();
  }
}

TEST_F(ShopLadder, TheVideoQuestionAnswersOnEveryClose) {
  ASSERT_TRUE(Enter());
  struct Case {
    const char* how;
    bool answer;
  };
  for (const Case c : {Case{"Yes", true}, Case{"No", false}, Case{"back", false}}) {
    SCOPED_TRACE(c.how);
    // A list instead of a flag: a missing answer or a second one fails the comparison as well as a
    // wrong one.
    std::vector<bool> answers;
    auto* question = PopupAdministrator::CreatePopupIntendAdvertise({0, 0, -1200}, [&answers](bool yes) {
                       answers.push_back(yes);
                     })->GetComponent<Popup_IntendAdvertise>();
    game_.RunFor(0.7);
    // "Yes" and "No" are pressed on the popup by name; "back" goes through the back button and
    // must answer like a "No".
    if (std::string(c.how) == "back")
      game_.PressBack();
    else
      ASSERT_TRUE(game_.Press(question, c.how));
    game_.RunFor(0.5);
    EXPECT_EQ(engine::FindObjectOfType<Popup_IntendAdvertise>(), nullptr);
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
  }
}

}  // namespace
