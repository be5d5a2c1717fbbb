// --stage S-U of developer builds: once start-up reaches the house the stage is entered as the start
// screen's play does, through the curtain, and the start banner starts it.
#include <gtest/gtest.h>

#ifdef QUILLBIT_DEV_TOOLS
#include "app/SceneTable.h"
#include "app/StageEntry.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "house/MainUIManager.h"
#include "profile/UserManager.h"
#include "shell/StaticSetting.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"
#include "tycoon/StageInfo.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon_screens/TycoonGameStartInformationUI.h"

namespace {

class StageEntryRoad : public ::testing::Test {
 protected:
  StageEntryRoad() { test::BeginStartUpRoad(); }
  ~StageEntryRoad() override { test::EndStartUpRoad(); }

  // A returning player's start-up up to the house, with the option's entry waiting in it.
  void StartUpTo(int stageIndex, int subIndex) {
    test::ReturningPlayerSettings();
    engine::Prefs::SetInt("firstAppOpen", 1);
    entry = app::StageEntry::Install(stageIndex, subIndex);
    game.LoadScene(0);
  }
  int Scene() const { return engine::SceneManager::GetActiveSceneBuildIndex(); }

  test::GameHarness game;
  app::StageEntry* entry = nullptr;
};

TEST_F(StageEntryRoad, EntersTheStageFromTheHouseAndTheBannerStartsIt) {
  StartUpTo(9, 0);
  ASSERT_TRUE(game.RunUntil([this] { return Scene() == app::kHouseScene; }, 60));
  ASSERT_TRUE(game.RunUntil([this] { return Scene() == TycoonCV::GameSceneIndex(); }, 30));
  EXPECT_TRUE(entry->entered);
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 9);
  EXPECT_EQ(StaticSetting::EnteredStageSubIndex, 0);
  EXPECT_EQ(StaticSetting::EnteredGameType, TycoonGameType::CookGame);
  EXPECT_FALSE(StaticSetting::IsEnterLiveOpsToGame);

  // The curtain opens, the banner shows the goal, slides away and starts the session.
  ASSERT_TRUE(game.RunUntil([this] { return game.FindComponent<TycoonGameStartInformationUI>() != nullptr; }, 10));
  TycoonGameStartInformationUI* banner = game.FindComponent<TycoonGameStartInformationUI>();
  ASSERT_TRUE(game.RunUntil([banner] { return banner->playCount > 0; }, 10));
  TycoonGameManager* session = TycoonGameManager::Instance();
  ASSERT_NE(session, nullptr);
  game.RunFor(TycoonGameStartInformationUI::ShowSeconds + TycoonGameStartInformationUI::SlideSeconds - 0.1);
  EXPECT_FALSE(session->IsGame) << "the banner is still in view";
  ASSERT_TRUE(game.RunUntil([session] { return session->IsGame; }, 0.2));
  game.Step();
  EXPECT_EQ(game.FindComponent<TycoonGameStartInformationUI>(), nullptr) << "the banner went once it started the stage";
}

TEST_F(StageEntryRoad, AStageWithoutAFileLeavesThePlayerInTheHouse) {
  StartUpTo(239, 2);
  engine::Resources::SetText("TextAssets/TycoonGameData/240-3", "");
  ASSERT_TRUE(game.RunUntil([this] { return entry->entered; }, 90));
  game.RunFor(3);
  EXPECT_EQ(Scene(), app::kHouseScene);
}

}  // namespace
#endif
