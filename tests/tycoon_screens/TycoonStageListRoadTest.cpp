// A player's road out of a finished section: the lobby's tycoon button offers the section's box; the
// player looks back at the section's last stage and buys a station level for its chapter, opens and
// collects the box, walks into the next section and takes the finished section's reward in the
// chooser; all of it is in the save.
#include <gtest/gtest.h>

#include <string>

#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListItem.h"
#include "engine/ui/ScrollList.h"
#include "house/MainUIManager.h"
#include "pets/PetManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserManager.h"
#include "shell/GameLoadingManager.h"
#include "shell/ResolutionController.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TycoonScreensRoad.h"
#include "tycoon/TycoonCV.h"
#include "tycoon_screens/Popup_FindValidStage.h"
#include "tycoon_screens/Popup_SelectSection.h"
#include "tycoon_screens/SelectSectionContainer.h"
#include "tycoon_screens/TycoonGameListItemContainer.h"
#include "tycoon_screens/TycoonGameScrollList.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonStart_Treasurebox.h"
#include "tycoon_screens/TycoonUpgradeItemOfGameType.h"
#include "tycoon_screens/TycoonUpgradeUI.h"

namespace {

class TycoonStageListRoad : public ::testing::Test {
 protected:
  TycoonStageListRoad() {
    User& user = road_test::ReturningRoadPlayer();
    // Every stage of the first section with its three medals; stage 21 is next.
    for (int stage = 0; stage < 20; ++stage) user.PlayedStageInfo.emplace_back(stage, 3);
    user.PlayedStageInfo.emplace_back(20, 0);
    user.sectionLevel = 0;
    user.cashCurrency = 300;
    user.upgradeCurrency = 100000;
    user.gamePlayCurrency = 5;
    user.ClearedTutorialList = {3, 19, 11, 16, 48};
    for (int kind = 0; kind < 2; ++kind) PetManager::Create(kind, false);
    UserManager::CreateSectionInformations();
    // Every key the first section gives.
    user.keyCurrency = UserManager::GetSectionKeyFullCount(0);
    user.dailyRewardLastReceiveTime = BackendManager::DateTimeNow();
    engine::CheckedPrefs::SetInt("IsLocalAlarm", 1);
    engine::Prefs::SetString("DailyShowSpecial1", BackendManager::DateTimeNow().ToString("yyyyMMdd"));
    UserManager::Save(false);
    GameLoadingManager::Create(ResolutionController::CreateRoot()->transform());
  }
  ~TycoonStageListRoad() override {
    UserManager::user.reset();
    UserManager::sectionInformations.clear();
    PetManager::Pets.clear();
  }
  TycoonGameStart* TapTycoon() {
    if (!game.LoadScene(3)) return nullptr;
    game.Step();
    MainUIManager* lobby = MainUIManager::Instance();
    if (!lobby || !game.RunUntil([lobby] { return !lobby->Btn_TitleBlock->gameObject()->activeSelf(); }, 2)) return nullptr;
    if (!game.Press(lobby, "StartTycoon")) return nullptr;
    game.Step();
    return engine::FindObjectOfType<TycoonGameStart>();
  }

  test::GameHarness game;
};

TEST_F(TycoonStageListRoad, UpgradeOpenTheBoxWalkOnAndTakeTheSectionsReward) {
  const int keys = UserManager::user->keyCurrency;
  ASSERT_GT(keys, 0);
  TycoonGameStart* start = TapTycoon();
  ASSERT_NE(start, nullptr);
  TycoonStart_Treasurebox* box = start->TresureboxPopup;
  ASSERT_EQ(start->MyStageIndex, -1) << "the factory offers the section's box";
  ASSERT_TRUE(box->IsValidOpenBox);
  TycoonGameScrollList* list = start->gameList;

  // First a look back: the last stage of the finished section, found through its entry, and a
  // level bought for its chapter on the upgrade screen.
  game.RunFor(1.5);
  list->GetItemContainer(19)->Process();
  game.Step();
  auto* find = engine::FindObjectOfType<Popup_FindValidStage>();
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(game.Press(find, "FindLevel"));
  game.Step();
  ASSERT_EQ(start->MyStageIndex, 19);
  ASSERT_TRUE(game.Press(start, "GameUpgrade"));
  game.Step();
  auto* upgrade = engine::FindObjectOfType<TycoonUpgradeUI>();
  ASSERT_NE(upgrade, nullptr);
  ASSERT_TRUE(upgrade->IsOpen);
  TycoonUpgradeItemOfGameType* row = nullptr;
  // The first station open for it whose next level is open at this stage.
  for (auto& each : upgrade->MyUpgradeItems)
    if (each && !each->IsBlockUpgrade && each->BuyBtn->gameObject()->activeSelf() &&
        UserManager::CurStageIndex() >= TycoonCV::GetTycoonObjectOpenStage(each->MyType, 0)) {
      row = each.get();
      break;
    }
  ASSERT_NE(row, nullptr);
  const TycoonObjectType station = row->MyType;
  const int level = UserManager::GetTycoonUpgradeLevel(station, false);
  ASSERT_TRUE(game.Press(row, "NormalBuy"));
  game.Step();
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(station, false), level + 1);
  const int gold = UserManager::user->upgradeCurrency;
  EXPECT_LT(gold, 100000);
  ASSERT_TRUE(game.Press(upgrade, "Exit"));
  game.Step();
  EXPECT_FALSE(upgrade->IsOpen);

  // Back to the box through its entry.
  list->GetTreasureboxContainer()->Process();
  game.Step();
  ASSERT_EQ(start->MyStageIndex, -1);

  // Open, wait for the lid, collect.
  ASSERT_TRUE(game.Press(box, "Process"));
  EXPECT_EQ(UserManager::user->keyCurrency, 0);
  EXPECT_EQ(UserManager::user->sectionLevel, 1);
  ASSERT_TRUE(game.RunUntil([box] { return box->IsOpenBoxSuccess; }, 3));
  ASSERT_TRUE(game.Press(box, "Process"));
  ASSERT_TRUE(game.RunUntil([start] { return start->MyStageIndex == 20; }, 3));
  EXPECT_EQ(UserManager::user->cashCurrency, 350);

  // Stages 21 to 40 are listed, with the next box at the end.
  game.RunFor(1.5);
  ASSERT_EQ(list->items.size(), 21u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(list->items[static_cast<std::size_t>(i)]->CurrentStageIndex, 20 + i);
  EXPECT_EQ(list->items.back()->MyType, StageListContainerType::Tresurebox);
  EXPECT_EQ(list->items.front()->MyType, StageListContainerType::Open);
  EXPECT_TRUE(start->IsPlayableStage);

  // The chooser: the first section's reward is ready; take it.
  EXPECT_TRUE(start->Go_SelectSectionAlert->activeSelf());
  ASSERT_TRUE(game.Press(start, "ShowSelectSection"));
  game.Step();
  auto* chooser = engine::FindObjectOfType<Popup_SelectSection>();
  ASSERT_NE(chooser, nullptr);
  auto* sectionRow = chooser->ScList->GetItem(0)->GetComponent<SelectSectionContainer>();
  ASSERT_TRUE(sectionRow->Go_Receive->activeSelf());
  ASSERT_TRUE(game.Press(sectionRow, "ReceiveReward"));
  ASSERT_TRUE(game.Press(sectionRow, "ReceiveReward"));
  for (int tap = 0; tap < 6; ++tap) {
    game.RunFor(1);
    if (auto* reveal = engine::FindObjectOfType<Effect_GetReward>()) reveal->Touch();
  }
  game.RunFor(1);
  EXPECT_TRUE(sectionRow->Go_Check->activeSelf());
  EXPECT_EQ(UserManager::user->cashCurrency, 550);
  ASSERT_TRUE(game.Press(chooser, "Exit"));
  game.Step();
  EXPECT_FALSE(start->Go_SelectSectionAlert->activeSelf());

  // All of it is in the save.
  UserManager::Load();
  const User& saved = *UserManager::user;
  EXPECT_EQ(saved.sectionLevel, 1);
  EXPECT_EQ(saved.keyCurrency, 0);
  EXPECT_EQ(saved.cashCurrency, 550);
  EXPECT_TRUE(UserManager::IsReceivedSectionReward(0));
  EXPECT_EQ(UserManager::GetTycoonUpgradeLevel(station, false), level + 1);
  EXPECT_EQ(saved.upgradeCurrency, gold);
}

}  // namespace
