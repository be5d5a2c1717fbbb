// A player's first cooking stage from the house to its result, and a first dessert stage, both played
// by the touch player's finger alone on the shipped stages, scenes and tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "house/MainUIManager.h"
#include "pets/PetManager.h"
#include "platform/ExternalCV.h"
#include "profile/UserManager.h"
#include "shell/GameLoadingManager.h"
#include "shell/StaticSetting.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"
#include "tycoon_screens/TycoonGameStart.h"
#include "tycoon_screens/TycoonGameStartInformationUI.h"

namespace {

int Scene() { return engine::SceneManager::GetActiveSceneBuildIndex(); }

class PlateStageRoad : public ::testing::Test {
 protected:
  // A saved player who has cleared the first quest and the given number of stages with three medals;
  // the next stage is open with none.
  explicit PlateStageRoad(int playedStages = 0) {
    test::BeginStartUpRoad();
    test::ReturningPlayerSettings();
    engine::Prefs::SetInt("firstAppOpen", 1);
    UserManager::user = std::make_unique<User>();
    User& user = *UserManager::user;
    user.ClearedQuestList = {0};
    user.PlayedStageInfo.clear();
    for (int stage = 0; stage < playedStages; ++stage) user.PlayedStageInfo.emplace_back(stage, 3);
    user.PlayedStageInfo.emplace_back(playedStages, 0);
    user.ReceivedPreOrderProduct = true;
    PetManager::Pets.clear();
    UserManager::Save(false);
    UserManager::user.reset();
  }
  ~PlateStageRoad() override { test::EndStartUpRoad(); }

  // From the logos into the house, where the title waits.
  void StartUpToTheHouse() {
    game.LoadScene(0);
    ASSERT_TRUE(game.RunUntil([] { return Scene() == 3 && MainUIManager::Instance(); }, 60));
  }
  void TouchTheTitle() {
    ASSERT_TRUE(game.RunUntil([] { return !MainUIManager::Instance()->MainTitleSceneBlock; }, 10));
    // The social login recommendation was already shown today.
    ExternalCV::SetRecommandFacebookLogin();
    game.Touch(640, 360);
  }

  // Once the chapter scene is in, the banner's show and the session's start.
  void BannerStartsTheStage() {
    ASSERT_TRUE(game.RunUntil([] { return Scene() == TycoonCV::GameSceneIndex() && TycoonGameManager::Instance(); }, 30));
    ASSERT_TRUE(game.RunUntil([this] { return game.FindComponent<TycoonGameStartInformationUI>() != nullptr; }, 10));
    TycoonGameManager* session = TycoonGameManager::Instance();
    EXPECT_FALSE(session->IsGame) << "the banner starts the stage, nothing before it";
    ASSERT_TRUE(game.RunUntil([session] { return session->IsGame; }, 10));
    EXPECT_EQ(game.FindComponent<TycoonGameStartInformationUI>(), nullptr);
  }

  struct Played {
    TycoonGameResult* result = nullptr;
    bool continueOffered = false;
    int arrived = 0;
    int served = 0;
    int standingAtTheEnd = 0;
  };
  // Frames with the finger before each until the result screen opens; customers are counted as they
  // step into a slot, and as served when the routing reports their order complete.
  Played PlayToTheResult(test::TycoonTouchPlayer& player, double limitSeconds) {
    Played played;
    TycoonGameManager* session = TycoonGameManager::Instance();
    const auto listener = session->scoreManager->Answered.Add(
        [&played](const TycoonGameScoreManager::RoutingAnswer& answer) { played.served += answer.receiver_clear; });
    std::vector<bool> inUse(session->receiverSpawner->Receivers.size(), false);
    const double end = game.engine().time().unscaledTime + limitSeconds;
    while (!(played.result = game.FindComponent<TycoonGameResult>()) && game.engine().time().unscaledTime < end) {
      for (std::size_t i = 0; i < inUse.size(); ++i) {
        const bool now = session->receiverSpawner->Receivers[i]->IsUse;
        played.arrived += now && !inUse[i];
        inUse[i] = now;
      }
      // A continue offer means the stage was failed; the road ends there.
      if ((played.continueOffered = game.FindComponent<TycoonGameRetry>() != nullptr)) break;
      player.BeforeFrame();
      game.Step();
    }
    for (const Tycoon_Receiver* slot : session->receiverSpawner->Receivers)
      played.standingAtTheEnd += slot->IsUse && !slot->OrderComplete();
    session->scoreManager->Answered.Remove(listener);
    return played;
  }

  // The session asked for the stage's first-play tutorial; the touch player leads it through the
  // overlay, then serves until the result: cleared with the score and gold the stage earned, one
  // medal on the stage and the next stage open.
  void PlayedClearsTheStage(int tutorial, int stageIndex) {
    TycoonGameManager* session = TycoonGameManager::Instance();
    TycoonGameTutorialManager* tutorials = TycoonGameTutorialManager::Instance();
    ASSERT_NE(tutorials, nullptr);
    ASSERT_FALSE(tutorials->requests.empty());
    EXPECT_EQ(tutorials->requests.front().tutorialIndex, tutorial);

    test::TycoonTouchPlayer player;
    // The stage's clock, with room for its tutorial and start banner.
    const Played played = PlayToTheResult(player, std::max(120.0, session->GameEndLimitValue() + 60.0));
    EXPECT_FALSE(played.continueOffered);
    ASSERT_NE(played.result, nullptr) << "no result screen";
    EXPECT_TRUE(UserManager::IsClearedTutorial(tutorial)) << "the tutorial was led to its end";
    EXPECT_GT(player.OverlayTouches(), 0);
    EXPECT_GT(played.served, 0);
    EXPECT_EQ(played.served + played.standingAtTheEnd, played.arrived) << "no customer left unserved";

    EXPECT_TRUE(played.result->successGame);
    EXPECT_EQ(played.result->score, session->scoreManager->RoundedScore());
    EXPECT_GE(played.result->score, session->scoreManager->MyGoalCount);
    EXPECT_GT(played.result->upgradeCurrency_base, 0);
    EXPECT_EQ(played.result->upgradeCurrency_base, session->scoreManager->gold_base);
    const auto& stages = UserManager::user->PlayedStageInfo;
    ASSERT_EQ(stages.size(), static_cast<std::size_t>(stageIndex + 2)) << "the next stage opened";
    EXPECT_EQ(stages[static_cast<std::size_t>(stageIndex)].SubStageIndex, 1) << "one medal";
    EXPECT_EQ(stages.back().SubStageIndex, 0);
  }

  test::GameHarness game;
};

class CookStageRoad : public PlateStageRoad {};

TEST_F(CookStageRoad, TheFirstStageFromTheHouseToItsResult) {
  StartUpToTheHouse();
  TouchTheTitle();
  ASSERT_TRUE(game.RunUntil([] { return MainUIManager::Instance() && MainUIManager::Instance()->IsStartFirstTycoonGame; }, 5))
      << "the lobby's first-stage start";
  EXPECT_EQ(StaticSetting::EnteredGameType, TycoonGameType::CookGame);
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 0);
  EXPECT_EQ(StaticSetting::EnteredStageSubIndex, 0);
  BannerStartsTheStage();
  PlayedClearsTheStage(1, 0);
}

class DessertStageRoad : public PlateStageRoad {
 protected:
  DessertStageRoad() : PlateStageRoad(120) {}
};

TEST_F(DessertStageRoad, TheFirstDessertStageThroughTheSessionFields) {
  StartUpToTheHouse();
  // Once the house's curtain has gone, as the start screen's play would.
  ASSERT_TRUE(game.RunUntil([] {
    GameLoadingManager* loading = GameLoadingManager::Instance();
    return loading && !(loading->Go_Loading && loading->Go_Loading->activeInHierarchy());
  }, 10));
  ASSERT_TRUE(TycoonGameStart::WriteSessionFields(120, 0));
  EXPECT_EQ(StaticSetting::EnteredGameType, TycoonGameType::DessertGame);
  StaticSetting::IsEnterLiveOpsToGame = false;
  GameLoadingManager::Instance()->LoadingStart(TycoonCV::GameSceneIndex(), 0);
  BannerStartsTheStage();
  PlayedClearsTheStage(55, 120);
}

}  // namespace
