// The result screen on simulated time: the count and its combo pop-up, leaving during them, the key
// and its tutorial, the star, the video bonus, Retry, and a star kept when the scene changes first.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/text/Format.h"
#include "profile/CurrencyEffect.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/GameLoadingManager.h"
#include "shell/ResolutionController.h"
#include "shop/AdvertiseManager.h"
#include "shop/Popup_BuyEnergy.h"
#include "story/QuillbitTutorialManager.h"
#include "tests/tycoon_screens/ResultScreenFixture.h"
#include "tycoon/ComboResultEffect.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/TycoonGameResultRewardEffector.h"
#include "tycoon_screens/TycoonGameStart.h"

namespace {

// Counter texts carry the device's digit grouping, so expected amounts are built with the same
// kind of formatter instead of a fixed separator.
std::string N(int value) { return engine::FormatGroupedForDevice(value); }

class TycoonResultScreenTimeline : public ResultScreenFixture {
 protected:
  // Looks the result screen up again on each call, so a RunUntil condition can poll it while the
  // count changes.
  std::string Counter() const { return Text(kit_->Result() ? kit_->Result()->Text_UpgradeCurrency->TEXT : nullptr); }
  int Gold() const { return UserManager::user->upgradeCurrency; }
  // Counts the plays recorded for one sound. Exact expectations such as 1u therefore also catch a
  // sound played twice.
  std::size_t Played(const char* sound) const {
    return engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play, sound);
  }
};

// Follows one result of 1240 base and 360 combo gold along the clock: the text is still "0" at
// 0.45 s, shows 1240 at 0.75 s, then climbs to 1600. The player's gold must stay unchanged until
// the text is complete, so text and balance are checked separately.
TEST_F(TycoonResultScreenTimeline, TheBaseCountsThenTheComboPopsAndCountsOnThenTheGoldFlies) {
  Enter(6, 0);
  const int gold = Gold();
  TycoonGameResult* result = Open(true, 1240, 360);
  ASSERT_NE(result, nullptr);
  game().RunFor(0.45);
  EXPECT_EQ(Counter(), "0");
  game().RunFor(0.3);
  EXPECT_EQ(Counter(), N(1240)) << "0.1 s after the first wait the base counts in 0.2 s";
  EXPECT_TRUE(Shown(result->comboCurrencyEffect->gameObject()));
  EXPECT_EQ(Text(result->comboCurrencyEffect->Text_Gold), "+360");
  EXPECT_EQ(Played("Sounds/star_use"), 1u);
  EXPECT_EQ(Gold(), gold) << "nothing flies before the count is done";
  // Polling stops on the step where 1240 + 360 = 1600 appears. The gold check right after it
  // therefore sees the balance at the very end of the count, before the flight has paid.
  ASSERT_TRUE(game().RunUntil([&] { return Counter() == N(1600); }, 1.5)) << Counter();
  EXPECT_EQ(Gold(), gold);
  ASSERT_TRUE(game().RunUntil([&] { return Gold() == gold + 1600; }, 0.3));
  // The screen then waits for the player.
  game().RunFor(5);
  // Scene 3 is where leaving leads. Five idle seconds show that no timer leaves on its own once
  // the gold has been paid.
  EXPECT_NE(Scene(), 3);
  ASSERT_TRUE(Leave(1));
  // The gold already arrived while the screen waited, so leaving must not add the 1600 a second
  // time.
  EXPECT_EQ(UserManager::user->upgradeCurrency, gold + 1600);
}

TEST_F(TycoonResultScreenTimeline, LeavingDuringEitherCountShowsTheTotalAtOnceAndStillPays) {
  // By the timeline of the previous test, 0.6 s lies between the "0" at 0.45 s and the full base
  // at 0.75 s, and 1.2 s comes after the pop-up has appeared.
  const std::pair<const char*, double> cases[] = {{"during the base count", 0.6}, {"while the combo pops", 1.2}};
  for (const auto& [name, at] : cases) {
    SCOPED_TRACE(name);
    // The case before ended in scene 3 with 1600 gold paid, so the next one needs a new start and
    // its own gold baseline.
    Fresh();
    Enter(6, 0);
    const int gold = Gold();
    TycoonGameResult* result = Open(true, 1240, 360);
    game().RunFor(at);
    // Proves that the press really interrupts a running count. If the total were already showing,
    // the check after the press would prove nothing.
    ASSERT_NE(Counter(), N(1600));
    ASSERT_TRUE(game().PressButton("TycoonGameResult/Go_ExitBtn"));
    // A single step is allowed, so the total has to appear at once and not through a faster count.
    game().Step();
    EXPECT_EQ(Counter(), N(1600));
    EXPECT_TRUE(result->IsExitFlag);
    ASSERT_TRUE(game().RunUntil([] { return Scene() == 3; }, 3));
    // Checked after the scene change, because the payment must survive the screen that was still
    // showing it.
    EXPECT_EQ(UserManager::user->upgradeCurrency, gold + 1600);
  }
}

// The skip depends on the base, not on the sum: with 0 base and 50 combo the text stays "0" and no
// pop-up or sound comes, yet the balance still grows by 50.
TEST_F(TycoonResultScreenTimeline, WithNoBaseGoldTheCountAndPopUpAreSkippedAndTheComboGoldStillFlies) {
  Enter(6, 0);
  const int gold = Gold();
  TycoonGameResult* result = Open(true, 0, 50);
  ASSERT_TRUE(game().RunUntil([&] { return Gold() == gold + 50; }, 1));
  EXPECT_EQ(Counter(), "0");
  EXPECT_FALSE(Shown(result->comboCurrencyEffect->gameObject()));
  EXPECT_EQ(Played("Sounds/star_use"), 0u);
}

TEST_F(TycoonResultScreenTimeline, TheKeyTutorialComesFirstThenTheKeyFliesAndTheHouseFollows) {
  Enter(6, 1, Stage().Reward(1), false, false);
  auto* overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
  game().Step();
  TycoonGameResult* result = Open(true, 100, 0);
  TycoonGameResultRewardEffector* panel = result->effector;
  // The full count is looked up for the section that stage index 6 belongs to, so the expected
  // "0/{0}" follows the content instead of a fixed number.
  const int full = UserManager::GetSectionKeyFullCount(TycoonCV::GetTargetSectionLevel(6));
  EXPECT_EQ(Text(panel->Text_KeyCounter), engine::Format("0/{0}", full));
  game().RunFor(1.5);
  // The balance and the label part here on purpose: the key is already owned while the label still
  // reads 0, and the label catches up when the key lands.
  EXPECT_EQ(UserManager::user->keyCurrency, 1) << "the key is credited while the screen waits";
  EXPECT_EQ(Text(panel->Text_KeyCounter), engine::Format("0/{0}", full)) << "the counter waits for the flight";

  ASSERT_TRUE(game().PressButton("TycoonGameResult/Go_ExitBtn"));
  // Pressing exit starts tutorial 50 instead of the flight. Until it is finished the key stays put
  // and the next button is hidden.
  game().RunFor(1);
  EXPECT_TRUE(overlay->DoingTutorial);
  EXPECT_EQ(overlay->CurrentPlayedIndex, 50);
  EXPECT_FALSE(result->IsKeyFlightStarted);
  EXPECT_FALSE(Shown(result->Go_NextBtn));
  // Three seconds is longer than the 2.5 s between flight and scene change, so a leave timer
  // running behind the tutorial would be caught.
  game().RunFor(3);
  EXPECT_NE(Scene(), 3) << "the screen waits for the tutorial";

  // Finishing the tutorial is what releases the flight. It also marks tutorial 50 as cleared,
  // which the busy-overlay test below expects not to happen.
  overlay->ButtonAction();
  ASSERT_TRUE(game().RunUntil([&] { return result->IsKeyFlightStarted; }, 2));
  EXPECT_TRUE(UserManager::IsClearedTutorial(50));
  EXPECT_EQ(Text(panel->Text_KeyCounter), engine::Format("0/{0}", full));
  game().RunFor(1.0);
  EXPECT_EQ(Text(panel->Text_KeyCounter), engine::Format("1/{0}", full)) << "the key has landed";
  // With the 1.0 s before, this is 2.35 s after the flight was seen to start. The screen must
  // still be there, and the 0.3 s window that follows ends at 2.65 s, so the two checks bracket
  // 2.5 s.
  game().RunFor(1.35);
  EXPECT_NE(Scene(), 3);
  ASSERT_TRUE(game().RunUntil([] { return Scene() == 3; }, 0.3)) << "2.5 s after the flight started";
  EXPECT_EQ(UserManager::user->keyCurrency, 1) << "one key";
}

TEST_F(TycoonResultScreenTimeline, WhenTheOverlayIsBusyTheKeyFliesAtOnceAndTheScreenLeaves) {
  Enter(6, 1, Stage().Reward(1), false, false);
  auto* overlay = engine::Resources::Instantiate<QuillbitTutorialManager>(QuillbitTutorialManager::TemplatePath);
  game().Step();
  // Occupies the overlay with tutorial 41 before the result opens, so tutorial 50 cannot be shown
  // when the player leaves.
  overlay->PlayTutorial(-1000, 41);
  game().Step();
  ASSERT_TRUE(overlay->DoingTutorial);
  TycoonGameResult* result = Open(true, 100, 0);
  game().RunFor(1.5);
  ASSERT_TRUE(game().PressButton("TycoonGameResult/Go_ExitBtn"));
  game().Step();
  game().Step();
  // The flight begins within two steps of the press: a busy overlay is not waited for, and
  // tutorial 41 goes on undisturbed.
  EXPECT_TRUE(result->IsKeyFlightStarted);
  EXPECT_EQ(overlay->CurrentPlayedIndex, 41);
  ASSERT_TRUE(game().RunUntil([] { return Scene() == 3; }, 3));
  EXPECT_FALSE(UserManager::IsClearedTutorial(50)) << "offered again next time";
  EXPECT_EQ(UserManager::user->keyCurrency, 1);
}

TEST_F(TycoonResultScreenTimeline, TheStarFliesWhenThePlayerLeavesAndTheHouseFollowsTwoSecondsLater) {
  Enter(6, 0, Stage().Reward(2));
  const int stars = UserManager::user->storyCurrency;
  TycoonGameResult* result = Open(true, 100, 0);
  game().RunFor(1.5);
  // Unlike the key, which is credited during the wait, the star is not added until its flight
  // begins.
  EXPECT_EQ(UserManager::user->storyCurrency, stars) << "the star waits for the player";
  ASSERT_TRUE(game().PressButton("TycoonGameResult/Go_ExitBtn"));
  game().Step();
  game().Step();
  EXPECT_EQ(UserManager::user->storyCurrency, stars + 1) << "credited as it takes off";
  EXPECT_TRUE(result->effector->IsStoryCurrencyPaid);
  EXPECT_EQ(Played("Sounds/star_start"), 1u);
  // Together with the window below, this brackets the two seconds: no scene change after 1.85 s,
  // but one by 2.15 s.
  game().RunFor(1.85);
  EXPECT_NE(Scene(), 3);
  ASSERT_TRUE(game().RunUntil([] { return Scene() == 3; }, 0.3));
  // Reloading replaces the user in memory with the saved one, so the next check proves that the
  // star was written and not merely counted.
  UserManager::Load();
  EXPECT_EQ(UserManager::user->storyCurrency, stars + 1);
}

// A scene change before the player leaves used to take the earned star with it.
TEST_F(TycoonResultScreenTimeline, AStarEarnedIsKeptWhenTheSceneChangesBeforeItsFlight) {
  const char* cases[] = {"a new game from the start screen over the result", "another scene loaded"};
  for (const char* name : cases) {
    SCOPED_TRACE(name);
    Fresh();
    Enter(6, 0, Stage().Reward(2));
    GameLoadingManager::Create(ResolutionController::CreateRoot()->transform());
    const int stars = UserManager::user->storyCurrency;
    TycoonGameResult* result = Open(true, 100, 0);
    game().RunFor(1.5);
    // Comparing pointers is enough here, since name is copied from the array and cases[0] is that
    // same pointer.
    if (name == cases[0]) {
      ASSERT_TRUE(game().Press(result, "Retry"));
      game().Step();
      auto* start = engine::FindObjectOfType<TycoonGameStart>();
      ASSERT_NE(start, nullptr);
      ASSERT_TRUE(game().Press(start, "GameStart"));
      // Waits until the result screen is gone, because from then on no flight could still credit
      // the star.
      ASSERT_TRUE(game().RunUntil([] { return engine::FindObjectOfType<TycoonGameResult>() == nullptr; }, 30));
    } else {
      // Loads the scene directly, without the exit button, so the star's usual flight is never
      // started.
      engine::SceneManager::LoadScene(3);
      ASSERT_TRUE(game().RunUntil([] { return Scene() == 3; }, 2));
    }
    EXPECT_EQ(UserManager::user->storyCurrency, stars + 1);
    UserManager::Load();
    EXPECT_EQ(UserManager::user->storyCurrency, stars + 1) << "and saved";
  }
}

TEST_F(TycoonResultScreenTimeline, TheVideoPaysTheGoldOnceAgain) {
  // Stage index 2 is before the video's first stage: Next takes the middle.
  Enter(2, 0);
  auto* ads = engine::GameObject::Create("AdvertiseManager")->AddComponent<AdvertiseManager>();
  game().Step();
  // The flush and the step after it come before the result opens, so that a video is ready when
  // the screen decides whether to show its button.
  sdk::ads::RewardedVideoService::Get().Flush();
  game().Step();
  ASSERT_TRUE(ads->IsReadyToRewardAd());
  TycoonGameResult* early = Open(true, 100, 0);
  EXPECT_FALSE(Shown(early->Go_RewardBtn));
  // An x of 0 is the middle. With the video button shown, the next button has to stand aside,
  // which the second half checks as a nonzero x.
  EXPECT_EQ(LocalX(early->Go_NextBtn), 0);

  Fresh();
  Enter(3, 0);
  ads = engine::GameObject::Create("AdvertiseManager")->AddComponent<AdvertiseManager>();
  game().Step();
  sdk::ads::RewardedVideoService::Get().Flush();
  game().Step();
  TycoonGameResult* result = Open(true, 100, 0);
  EXPECT_TRUE(Shown(result->Go_RewardBtn));
  EXPECT_NE(LocalX(result->Go_NextBtn), 0);
  game().RunFor(1.5);
  // Taken after the ordinary 100 gold has had time to arrive, so the later gold + 100 is the
  // video's share alone.
  const int gold = Gold();
  // Starts from a nonzero count so that the 0 expected after the video shows a real reset.
  StaticSetting::GamePlayCount = 3;
  ASSERT_TRUE(game().PressButton("TycoonGameResult/Go_SuccessItems/Go_RewardBtn"));
  sdk::ads::RewardedVideoService::Get().Flush();
  game().Step();
  game().Step();
  EXPECT_TRUE(result->IsWatchingVideo);
  EXPECT_EQ(Gold(), gold + 100);
  EXPECT_TRUE(Shown(result->Go_BonusUpgradeCurrency));
  EXPECT_EQ(Text(result->Text_BonusUpgradeCurrencyCount), "100");
  EXPECT_FALSE(Shown(result->Go_RewardBtn));
  EXPECT_EQ(LocalX(result->Go_NextBtn), 0);
  EXPECT_EQ(StaticSetting::GamePlayCount, 0);
  // The button is hidden by now, so the reward is called directly to show that the method itself
  // refuses a second payment.
  result->GetReward();
  game().RunFor(1.5);
  EXPECT_EQ(Gold(), gold + 100) << "a second reward pays nothing";

  // With an energy purchase popup in the scene the video pays nothing.
  Fresh();
  Enter(3, 0);
  result = Open(true, 100, 0);
  game().RunFor(1.5);
  const int before = Gold();
  PopupAdministrator::CreateEnergyPopup({0, 0, -1150});
  ASSERT_NE(engine::FindObjectOfType<Popup_BuyEnergy>(), nullptr);
  result->GetReward();
  game().RunFor(1.5);
  EXPECT_EQ(Gold(), before);
  // The refused reward must leave the flag unset too, unlike the paid one above, which sets it.
  EXPECT_FALSE(result->IsWatchingVideo);
}

TEST_F(TycoonResultScreenTimeline, RetryOpensTheStartScreenOverTheResultWithEnergyAndTheEnergyPopupWithout) {
  for (const int energy : {1, 0}) {
    SCOPED_TRACE("energy " + std::to_string(energy));
    Fresh();
    User& user = Enter(8, 0);
    // Energy is set after Enter has prepared the player, and is the one difference between the two
    // rounds: 1 opens the start screen, 0 the purchase popup.
    user.gamePlayCurrency = energy;
    TycoonGameResult* result = Open(false, 30, 0, 45);
    ASSERT_TRUE(game().PressButton("TycoonGameResult/Go_FailItems/Go_RetryBtn"));
    game().RunFor(0.4);
    auto* start = engine::FindObjectOfType<TycoonGameStart>();
    EXPECT_EQ(start != nullptr, energy > 0);
    EXPECT_EQ(engine::FindObjectOfType<Popup_BuyEnergy>() != nullptr, energy == 0);
    if (start) {
      EXPECT_TRUE(start->IsResultScene);
      EXPECT_EQ(start->MyStageIndex, 8);
      EXPECT_EQ(start->transform()->position().z, -1150);
      // The failure figure moves aside for the start screen, to 0.8 of the width: x = 800 on a
      // screen 1000 wide.
      EXPECT_FLOAT_EQ(result->Sk_FailJane->transform()->position().x, 0.8f * static_cast<float>(engine::Screen::width));
    }
    EXPECT_EQ(user.gamePlayCurrency, energy) << "nothing is spent here";
    // Retry puts a screen on top and does not begin leaving, so the result stays usable
    // underneath.
    EXPECT_FALSE(result->IsExitFlag);
  }
}

}  // namespace
