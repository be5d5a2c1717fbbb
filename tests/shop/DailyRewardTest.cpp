// The daily reward board: opened by the lobby a day after the last receipt, today's cover
// highlighted, the doubling video, receiving once (button or back key), and the day used up with the
// grant so that a game ended during the reveal does not offer it again.
#include <gtest/gtest.h>

#include <string>

#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "platform/AnalyticsManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/BackButtonManager.h"
#include "shell/EffectListObject.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shop/AdvertiseManager.h"
#include "shop/DailyCover.h"
#include "shop/Popup_DailyReward.h"
#include "tests/house/LobbyTest.h"
#include "tests/shop/ShopLobbyFixture.h"
#include "tests/support/AnalyticsLines.h"

namespace {

using shop_test::Persistent;
using shop_test::SetOnline;

// Needs every parent active as well as the object itself, and takes null as not active, so a part
// that is missing reads as hidden instead of crashing the test.
bool Active(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
// A cover without a stamp animator counts as unstamped. The cover itself is dereferenced at once
// and must not be null.
bool StampShown(const DailyCover* cover) { return cover->stampAnimator && Active(cover->stampAnimator->gameObject()); }

// Sets up a player for whom the board is due, so that entering the lobby is enough to bring it.
// Tests set the day, the cash and any scripted video outcome before they call EnterToBoard.
class DailyRewardRoad : public LobbyTest {
 protected:
  DailyRewardRoad() {
    SetOnline(true);
    Persistent<BackButtonManager>("BackButtonManager");
    Persistent<AdvertiseManager>("AdvertiseManager");
    test::ReadyAnalytics(Persistent<AnalyticsManager>("AnalyticsManager"));
    SetPlayer(5);
    DayAlreadyGreeted();
    // Back a day and a minute after the last receipt.
    UserManager::user->dailyRewardLastReceiveTime = BackendManager::DateTimeNow().AddSeconds(-(24 * 3600 + 60));
  }
  // The online state is set back to true so that whichever test runs next does not inherit a
  // changed one.
  ~DailyRewardRoad() override { SetOnline(true); }
  // The flush comes before the step, so that the step already runs with whatever the video service
  // had to hand over.
  void Deliver() {
    videos.Flush();
    game_.Step();
  }
  // The lobby opens and its sequence brings the board.
  Popup_DailyReward* EnterToBoard() {
    // A lobby that fails to open gives null here, which is why callers assert on the result before
    // touching the board.
    if (!Enter()) return nullptr;
    // Settles the video's load before the board is looked at, since the board shows its double
    // button only when a video is ready.
    Deliver();
    // The outcome of this wait is not checked: if no board comes within 2 seconds, the find at the
    // end returns null and the caller's assert reports it.
    game_.RunUntil([] { return engine::FindObjectOfType<Popup_DailyReward>() != nullptr; }, 2);
    game_.RunFor(0.5);  // the opening
    return engine::FindObjectOfType<Popup_DailyReward>();
  }
  // Receive, then the stamp's half second and the sound's quarter.
  void AfterReceive() { game_.RunFor(0.8); }
  // Two taps on the reveal: all shown, then collected; it flies to the bar and closes.
  void TapRevealAway() {
    for (int i = 0; i < 2; ++i) game_.Touch(640, 360);
    game_.RunFor(1);
  }
  // The game ends and starts again: the profile is what the stored settings hold.
  static void Restart() {
    // The user in memory is dropped before loading, so a change that was never stored is lost,
    // just as it would be when the game ends.
    UserManager::user.reset();
    UserManager::Load();
  }

  sdk::ads::RewardedVideoService& videos = sdk::ads::RewardedVideoService::Get();
};

// Follows one receipt from end to end. The player holds 10 jewels and today's 30 are doubled to
// 60, so the balance must go from 10 to 70 in one payment.
TEST_F(DailyRewardRoad, TheVideoDoublesTodaysRewardAndTheNextOpeningHighlightsTheNextDay) {
  // The stored day counts from 0, so 2 selects dailyCovers[2], and the receipt later moves it to
  // 3.
  UserManager::user->DailyRewardDoingDay = 2;  // day 3: 30 jewels
  UserManager::user->cashCurrency = 10;
  Popup_DailyReward* board = EnterToBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->target, board->dailyCovers[2]);
  EXPECT_TRUE(Active(board->Go_DoubleBtn)) << "a video is ready";
  // The receive button stands left of centre while the double button shows. Once the doubling is
  // used it moves to x 0, y -185, the same place it takes when there is no video.
  EXPECT_FLOAT_EQ(board->Tf_NormalBtn->localPosition().x, -150);

  ASSERT_TRUE(game_.Press(board, "ReceiveX2"));
  // X2Flag turns true only after the video's outcome arrives, so each check of the condition first
  // delivers what is pending.
  game_.RunUntil([&] { Deliver(); return board->X2Flag; }, 5);
  ASSERT_TRUE(board->X2Flag);
  const EffectListObject* icon = board->target->Item;
  EXPECT_TRUE(Active(icon->Text_BonusCount->gameObject()));
  // The bonus text holds only the extra 30, not the doubled total of 60.
  EXPECT_EQ(icon->Text_BonusCount->text(), "+30");
  EXPECT_FALSE(Active(board->Go_DoubleBtn));
  EXPECT_FLOAT_EQ(board->Tf_NormalBtn->localPosition().x, 0);
  EXPECT_FLOAT_EQ(board->Tf_NormalBtn->localPosition().y, -185);

  // Emptied just before the receipt, so the resource line searched for below can only come from
  // this payment.
  test::ClearAnalytics();
  ASSERT_TRUE(game_.PressButton("Popup_DailyReward/Tf_NormalBtn"));
  // This stops at 0.4 seconds, inside the stamp's half second. The next 0.4 brings the total to
  // 0.8, just past the 0.75 that stamp and sound take together, and only then is the payment due.
  game_.RunFor(0.4);
  EXPECT_EQ(UserManager::user->cashCurrency, 10) << "nothing is paid while the stamp lands";
  EXPECT_TRUE(StampShown(board->target));
  // A single "on" in the history shows that the stamp was triggered once and not again by the same
  // receipt.
  EXPECT_EQ(board->target->stampAnimator->triggerHistory(), (std::vector<std::string>{"on"}));
  game_.RunFor(0.4);
  EXPECT_EQ(UserManager::user->cashCurrency, 70);
  EXPECT_EQ(UserManager::user->DailyRewardDoingDay, 3);
  // The line must carry the doubled 60 as one amount; two lines of 30 would not match.
  bool logged = false;
  for (const std::string& line : test::AnalyticsLines())
    logged |= line == "Resource source jewel 60 reward dailyConnectReward";
  EXPECT_TRUE(logged);
  ASSERT_NE(engine::FindObjectOfType<Effect_GetReward>(), nullptr);
  EXPECT_NE(engine::FindObjectOfType<Popup_DailyReward>(), nullptr) << "the board waits for the reveal";

  TapRevealAway();
  EXPECT_EQ(engine::FindObjectOfType<Effect_GetReward>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<Popup_DailyReward>(), nullptr);
  // The open count has to return to zero along with the objects, so a popup that vanished without
  // being counted as closed would show up here.
  EXPECT_EQ(PopupAdministrator::PopupOpenCount, 0);

  // A day later: the fourth cover is today, the first three carry stamps.
  UserManager::user->dailyRewardLastReceiveTime = BackendManager::DateTimeNow().AddSeconds(-24 * 3600);
  // The receipt now lies 86,400 seconds back, without the fixture's spare minute, so a wait of one
  // whole day must be enough to open the board.
  board = EnterToBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->target, board->dailyCovers[3]);
  for (int i = 0; i < Popup_DailyReward::DayCount; ++i) {
    SCOPED_TRACE(i);
    const DailyCover* cover = board->dailyCovers[static_cast<std::size_t>(i)];
    EXPECT_EQ(StampShown(cover), i < 3);
    EXPECT_EQ(Active(cover->Go_TodayBack), i == 3);
    EXPECT_EQ(Active(cover->Go_CurDayEffect), i == 3);
    EXPECT_EQ(Active(cover->Go_NormalBack), i != 3);
  }
}

TEST_F(DailyRewardRoad, WithoutAVideoOnlyReceiveShowsCentredAndTheBackKeyReceivesOnce) {
  // Pushed before entering, because the load is answered on the way to the board. An outcome that
  // never comes leaves the board without a ready video.
  videos.Script().Push("load", sdk::ScriptedOutcome::Never());
  UserManager::user->cashCurrency = 0;
  Popup_DailyReward* board = EnterToBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(Active(board->Go_DoubleBtn));
  EXPECT_FLOAT_EQ(board->Tf_NormalBtn->localPosition().x, 0);
  EXPECT_FLOAT_EQ(board->Tf_NormalBtn->localPosition().y, -185);

  game_.PressBack();
  AfterReceive();
  EXPECT_EQ(UserManager::user->cashCurrency, 30);
  // Further presses and back keys while the reveal shows change nothing.
  game_.Press(board, "Receive");
  // Paying twice would show as more than 30 jewels, and using up two days would show as day 2
  // instead of 1.
  game_.PressBack();
  AfterReceive();
  EXPECT_EQ(UserManager::user->cashCurrency, 30);
  EXPECT_EQ(UserManager::user->DailyRewardDoingDay, 1);
}

TEST_F(DailyRewardRoad, AVideoThatDoesNotPayLeavesTheAmountSingle) {
  UserManager::user->cashCurrency = 0;
  Popup_DailyReward* board = EnterToBoard();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(Active(board->Go_DoubleBtn));
  // The load was already answered when the board opened, so this outcome applies to the showing:
  // the video closes and grants no reward.
  videos.Script().Push("show", sdk::ScriptedOutcome::Answer(sdk::ads::kOrderClosedWithoutReward));
  ASSERT_TRUE(game_.Press(board, "ReceiveX2"));
  // Nothing on the board changes when a video does not pay, so there is no condition to wait for.
  // A fixed ten rounds give the outcome time to arrive.
  for (int i = 0; i < 10; ++i) Deliver();
  game_.RunFor(1);
  EXPECT_FALSE(board->X2Flag);
  // The offer stays on the board, so the player may still try the video again or receive the
  // single 30.
  EXPECT_TRUE(Active(board->Go_DoubleBtn));
  game_.Press(board, "Receive");
  AfterReceive();
  EXPECT_EQ(UserManager::user->cashCurrency, 30);
}

// Payment, day and receipt time must all be stored before the reveal is closed. The test restarts
// without tapping the reveal away and reads everything back from the stored settings.
TEST_F(DailyRewardRoad, AGameEndedDuringTheRevealDoesNotOfferTheDayAgain) {
  UserManager::user->DailyRewardDoingDay = 6;  // day 7 of board 0: 100 jewels
  UserManager::user->cashCurrency = 0;
  Popup_DailyReward* board = EnterToBoard();
  ASSERT_NE(board, nullptr);
  game_.Press(board, "Receive");
  AfterReceive();
  ASSERT_NE(engine::FindObjectOfType<Effect_GetReward>(), nullptr);

  Restart();  // the reveal was never closed
  EXPECT_EQ(UserManager::user->cashCurrency, 100);
  // Index 6 is the board's last day, so the receipt wraps the day to 0 and moves the board number
  // from 0 to 1.
  EXPECT_EQ(UserManager::user->DailyRewardDoingDay, 0);
  EXPECT_EQ(UserManager::user->DailyRewardBoardNumber, 1);
  EXPECT_FALSE(UserManager::IsOpenValidDailyReward());
  ASSERT_TRUE(Enter());
  // Waits the same 2 seconds that EnterToBoard allows, long enough for the lobby's sequence to
  // have brought a board if one were due.
  game_.RunFor(2);
  EXPECT_EQ(engine::FindObjectOfType<Popup_DailyReward>(), nullptr);
}

// The covers over the three boards and three days of the week, opened straight from the factory.
class DailyRewardBoard : public LobbyTest {
 protected:
  DailyRewardBoard() {
    Localization::Instance()->ChangeLanguage(Language::English);
    Persistent<BackButtonManager>("BackButtonManager");
  }
};

// Days 0, 3 and 6 cover a board with no stamps, one with three and one with six, where only the
// last cover is left. With three boards that makes nine openings.
TEST_F(DailyRewardBoard, CoversStampsTodayAndIconsFollowTheBoardAndDay) {
  for (int board : {0, 1, 2}) {
    for (int doing : {0, 3, 6}) {
      SCOPED_TRACE(engine::Format("board {0} day {1}", board, doing));
      UserManager::user->DailyRewardBoardNumber = board;
      UserManager::user->DailyRewardDoingDay = doing;
      // The factory is called directly, so neither the receipt time nor the lobby's sequence
      // matters, and the covers are read as soon as the board exists.
      PopupAdministrator::CreatePopupDailyReward({0, 0, -1000});
      auto* popup = engine::FindObjectOfType<Popup_DailyReward>();
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->target, popup->dailyCovers[static_cast<std::size_t>(doing)]);
      for (int i = 0; i < Popup_DailyReward::DayCount; ++i) {
        SCOPED_TRACE(i);
        const DailyCover* cover = popup->dailyCovers[static_cast<std::size_t>(i)];
        // Expected rewards are taken from the table instead of being written out, so the amounts
        // can be changed without touching this test.
        const DailyRewardItemType reward = UserCV::GetDailyRewardType(board, i);
        EXPECT_EQ(cover->Text_Day->text(), engine::Format(Localization::Get("Utility_Day"), i + 1));
        EXPECT_EQ(StampShown(cover), i < doing);
        EXPECT_EQ(Active(cover->Go_TodayBack), i == doing);
        EXPECT_EQ(Active(cover->Go_NormalBack), i != doing);
        // Compares two truth values: today's cover must have the today colour, and each other
        // cover must not have it.
        EXPECT_EQ(cover->Text_Day->color() == popup->TodayFontColor, i == doing);
        EXPECT_EQ(cover->Item->Sk_Target->skeleton().skinName(), UserCV::RewardIconSkinName(reward.rewardType, reward.amount));
        EXPECT_EQ(cover->Item->Text_Count->text(), std::to_string(reward.amount));
        // The bonus text belongs to the doubling and stays hidden on a freshly opened board.
        EXPECT_FALSE(Active(cover->Item->Text_BonusCount->gameObject()));
      }
      engine::Destroy(popup->gameObject());
      // The step lets the destroyed board go before the next round, whose find could otherwise
      // return the old one.
      game_.Step();
    }
  }
}

}  // namespace
