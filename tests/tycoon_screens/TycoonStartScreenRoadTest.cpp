// A player's road from the lobby through the start screen into a stage: buying and equipping a
// booster, play, the curtain, the banner and the stage with the booster armed.
#include <gtest/gtest.h>

#include <string>

#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "house/MainUIManager.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/GameLoadingManager.h"
#include "shell/Popup_Message.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shop/Popup_BuyEnergy.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TycoonScreensRoad.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon_screens/Popup_TycoonItemPurchase.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonGameStartInformationUI.h"
#include "tycoon_screens/TycoonGameStart_Medal.h"
#include "tycoon_screens/TycoonGameStart_MedalProgress.h"
#include "tycoon_screens/TycoonItemSettingUI.h"

namespace {

using T = TycoonItemType;

// Both tests begin the same way: the constructor puts a returning player on record, TapTycoon
// loads the lobby and opens the start screen from it, and the test then presses play and waits for
// the chapter's scene. The player, the pets, the section list and the armed-booster flag are
// static, so they would outlive a test; the destructor resets them.
class TycoonStartScreenRoad : public ::testing::Test {
 protected:
  TycoonStartScreenRoad() {
    User& user = road_test::ReturningRoadPlayer();
    // Indexes 0 to 9 hold three medals and index 10 none, so index 10 is the stage to play. The
    // screen titles it "Stage 11-1": index 10 + 1, and 0 medals + 1 for the step.
    for (int stage = 0; stage < 10; ++stage) user.PlayedStageInfo.emplace_back(stage, 3);
    user.PlayedStageInfo.emplace_back(10, 0);
    user.cashCurrency = 300;
    user.keyCurrency = 0;
    user.gamePlayCurrency = 5;
    // The first-upgrade and replay hints are behind this player.
    user.ClearedTutorialList = {3, 19};
    for (int kind = 0; kind < 2; ++kind) PetManager::Create(kind, false);
    UserManager::CreateSectionInformations();
    // Both daily marks carry today's time, as for a player who has already been in the lobby
    // today.
    user.dailyRewardLastReceiveTime = BackendManager::DateTimeNow();
    engine::CheckedPrefs::SetInt("IsLocalAlarm", 1);
    engine::Prefs::SetString("DailyShowSpecial1", BackendManager::DateTimeNow().ToString("yyyyMMdd"));
    // Without a curtain the start screen accepts play but loads no scene, so the waits for the
    // chapter's scene need this one.
    curtain = GameLoadingManager::Create(ResolutionController::CreateRoot()->transform());
  }
  // This body runs before the members are destroyed, so the statics are cleared while the harness
  // still stands. An armed flag left set would reach the next test's booster slot.
  ~TycoonStartScreenRoad() override {
    UserManager::user.reset();
    UserManager::sectionInformations.clear();
    PetManager::Pets.clear();
    TycoonGameInformation::IsUseImmediatelyCreateItem = false;
  }
  int Scene() const { return engine::SceneManager::GetActiveSceneBuildIndex(); }
  // The lobby's tycoon button; the start screen it opens.
  TycoonGameStart* TapTycoon() {
    // Each step that fails returns null, which the tests assert on before they use the screen.
    if (!game.LoadScene(3)) return nullptr;
    game.Step();
    MainUIManager* lobby = MainUIManager::Instance();
    // The tap has to wait until the lobby has switched its title block off; two seconds is the
    // limit.
    if (!lobby || !game.RunUntil([lobby] { return !lobby->Btn_TitleBlock->gameObject()->activeSelf(); }, 2)) return nullptr;
    if (!game.Press(lobby, "StartTycoon")) return nullptr;
    game.Step();
    return engine::FindObjectOfType<TycoonGameStart>();
  }
  // Answers yes on the open message popup and runs a frame for the effects. With no popup open it
  // returns false, so the caller's assertion stops the test there.
  bool Confirm() {
    auto* message = engine::FindObjectOfType<Popup_Message>();
    if (!message) return false;
    message->Yes();
    game.Step();
    return true;
  }
  static std::string Text(const engine::TextMesh* text) { return text ? text->text() : "<none>"; }
  // Asks for activity in the hierarchy, so an object switched on under a hidden parent counts as
  // hidden, and so does null.
  static bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

  // Declared first and built before the constructor body runs, which already creates pets and the
  // curtain. It is also destroyed last.
  test::GameHarness game;
  GameLoadingManager* curtain = nullptr;
};

TEST_F(TycoonStartScreenRoad, BuyEquipPlayAndTheStageStartsWithTheBoosterArmed) {
  TycoonGameStart* start = TapTycoon();
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->MyStageIndex, 10);
  EXPECT_EQ(Text(start->Text_Title), "Stage 11-1");
  EXPECT_TRUE(Shown(start->Go_Goals));
  EXPECT_FALSE(Text(start->Text_ClearValue).empty());
  EXPECT_TRUE(Shown(start->Go_Limit_Stage));
  EXPECT_TRUE(Shown(start->medalProgress->gameObject()));
  // Counts the reward icons in view over all medals and kinds, so the check does not depend on
  // which reward a step of this stage gives.
  int rewardIcons = 0;
  for (TycoonGameStart_Medal* medal : start->medalProgress->medals)
    for (engine::GameObject* icon : {medal->Go_CashCurrency, medal->Go_Key, medal->Go_StoryCurrency, medal->Go_Candy})
      rewardIcons += Shown(icon) ? 1 : 0;
  EXPECT_GE(rewardIcons, 2) << "the steps not yet earned show their rewards";
  // The player stands at stage 11. Item0 opens at 18 and Item1 at 12, so both are locked and Item2
  // is the one slot that can be bought and equipped here.
  EXPECT_FALSE(start->Item0->IsOpen);
  EXPECT_EQ(Text(start->Item0->Text_BlockInfo), "Opens at stage 18");
  EXPECT_FALSE(start->Item1->IsOpen);
  EXPECT_EQ(Text(start->Item1->Text_BlockInfo), "Opens at stage 12");
  EXPECT_TRUE(start->Item2->IsOpen);
  EXPECT_TRUE(Shown(start->Item2->Go_NotenoughIcon));

  // The empty slot sells a pack of three.
  const int price = TycoonCV::GetItemPrice(T::ImmediatelyCreate);
  start->Item2->Touch();
  game.Step();
  auto* purchase = engine::FindObjectOfType<Popup_TycoonItemPurchase>();
  ASSERT_NE(purchase, nullptr);
  int answers = 0;
  // The slot's own callback is wrapped, not replaced: the wrapper counts the answer and passes it
  // on, so the slot still refreshes while the test can check that it was answered exactly once.
  auto slotAnswer = std::move(purchase->BuyCallback);
  purchase->BuyCallback = [&answers, slotAnswer](bool bought) {
    ++answers;
    slotAnswer(bought);
  };
  // Buy leads to a message popup, and the purchase is checked after Confirm has said yes to it.
  // The frame in between lets the popup appear.
  purchase->Buy();
  game.Step();
  ASSERT_TRUE(Confirm());
  game.Step();
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(UserManager::GetTycoonItemCount(T::ImmediatelyCreate), 3);
  EXPECT_EQ(UserManager::user->cashCurrency, 300 - price);
  EXPECT_TRUE(Shown(start->Item2->Go_HaveItemIcon));
  // Buying adds to the stock but arms nothing. The next touch finds three in stock and arms the
  // booster instead of opening the shop again.
  EXPECT_FALSE(TycoonGameInformation::IsUseImmediatelyCreateItem);
  start->Item2->Touch();
  EXPECT_TRUE(TycoonGameInformation::IsUseImmediatelyCreateItem);

  // Play: the curtain to the chapter's scene, then the banner starts the stage.
  ASSERT_TRUE(game.Press(start, "GameStart"));
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 10);
  const int chapterScene = TycoonCV::GameSceneIndex();
  ASSERT_TRUE(game.RunUntil([&] { return Scene() == chapterScene; }, 30));
  // Waits until the banner exists and has begun to play, so that the timing below counts from its
  // start.
  ASSERT_TRUE(game.RunUntil(
      [] {
        auto* banner = engine::FindObjectOfType<TycoonGameStartInformationUI>();
        return banner && banner->playCount > 0;
      },
      15));
  TycoonGameManager* session = TycoonGameManager::Instance();
  ASSERT_NE(session, nullptr);
  // Stops 0.1 seconds short of the banner's full show and slide time, where the session must still
  // be waiting. The next wait allows 0.2 seconds, so the banner may be at most about 0.1 late.
  game.RunFor(TycoonGameStartInformationUI::ShowSeconds + TycoonGameStartInformationUI::SlideSeconds - 0.1);
  EXPECT_FALSE(session->IsGame);
  ASSERT_NE(engine::FindObjectOfType<TycoonGameStartInformationUI>(), nullptr) << "the banner is still in view";
  // The banner starts the session as it goes; the armed booster's own effect plays before the clock runs.
  ASSERT_TRUE(game.RunUntil([] { return engine::FindObjectOfType<TycoonGameStartInformationUI>() == nullptr; }, 0.2));
  ASSERT_TRUE(game.RunUntil([session] { return session->IsGame; }, 1));
  EXPECT_TRUE(TycoonGameInformation::IsUseImmediatelyCreateItem) << "the stage runs with the booster armed";
  // Still the five set in the constructor: neither the start screen nor the opening of the stage
  // has taken one.
  EXPECT_EQ(UserManager::user->gamePlayCurrency, 5);

  // The touch player plays the stage to its end, which spends the armed booster.
  test::TycoonTouchPlayer player;
  bool ended = false;
  // The limit of 60 * 400 = 24000 frames turns a stage that never ends into a failed assertion
  // instead of a hang. The player acts before each step so that the frame sees its touches.
  for (int frame = 0; frame < 60 * 400 && !ended; ++frame) {
    player.BeforeFrame();
    game.Step();
    ended = engine::FindObjectOfType<TycoonGameResult>() != nullptr;
  }
  ASSERT_TRUE(ended);
  EXPECT_GT(player.Touches(), 0);
  EXPECT_TRUE(engine::FindObjectOfType<TycoonGameResult>()->successGame) << "stage 11-1 is cleared";
  // Three bought, one spent in the stage, two left.
  EXPECT_EQ(UserManager::GetTycoonItemCount(T::ImmediatelyCreate), 2);
}

TEST_F(TycoonStartScreenRoad, WithoutEnergyTheEnergyPopupAndWithTheBuffTheStage) {
  UserManager::user->gamePlayCurrency = 0;
  TycoonGameStart* start = TapTycoon();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(game.Press(start, "GameStart"));
  game.Step();
  EXPECT_NE(engine::FindObjectOfType<Popup_BuyEnergy>(), nullptr);
  EXPECT_FALSE(start->IsGameStart);
  // A further second in the lobby's scene shows that the refused play does not load the stage
  // late.
  game.RunFor(1);
  EXPECT_EQ(Scene(), 3);

  UserManager::user->SetInfinityGamePlayCurrency(3600);
  // The check for the popup above does not end the test when it fails, so the pointer is tested
  // again here. Energy is still 0, which leaves the buff as the reason the second play is
  // accepted.
  if (auto* energy = engine::FindObjectOfType<Popup_BuyEnergy>()) game.Press(energy, "Exit");
  game.Step();
  ASSERT_TRUE(game.Press(start, "GameStart"));
  EXPECT_TRUE(start->IsGameStart);
  ASSERT_TRUE(game.RunUntil([this] { return Scene() == TycoonCV::GameSceneIndex(); }, 30));
}

}  // namespace
