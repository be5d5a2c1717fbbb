// The five-day live event played as a signed-in player plays it: from the lobby into the board, a
// level from its start popup into the chapter and back, the day's reward, the next day at midnight,
// the last day, and the event's end.
#include <gtest/gtest.h>

#ifdef QUILLBIT_DEV_TOOLS
#include <string>

#include "app/ReturningPlayer.h"
#include "app/SceneTable.h"
#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "house/Effect_FurnitureGetReward.h"
#include "house/MainUIManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "sdk/backend/BackendSeed.h"
#include "sdk/backend/BackendService.h"
#include "shell/Localization.h"
#include "shell/StaticSetting.h"
#include "shop/LiveOpsCharacterManager.h"
#include "shop/LiveOpsManager.h"
#include "shop/LiveOpsSuccessEffect.h"
#include "shop/TycoonGameLiveOpsStart.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameMode.h"

namespace {

int Scene() { return engine::SceneManager::GetActiveSceneBuildIndex(); }
LiveOpsManager* Board() { return LiveOpsManager::Instance(); }
TycoonGameLiveOpsStart* StartPopup() { return engine::FindObjectOfType<TycoonGameLiveOpsStart>(); }
const LiveOpsUserData& Progress() { return UserManager::user->liveOpsData; }
bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }

class LiveOpsRoad : public ::testing::Test {
 protected:
  LiveOpsRoad() {
    test::BeginStartUpRoad();
    // Monday 28 December, ten in the morning, on the device and the service alike.
    engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 10, 0, 0));
    BackendConnection::Service()->Clock().Set(*sdk::BackendTime::Parse("2026-12-28T10:00:00Z"));
    EXPECT_TRUE(sdk::BackendSeed::LoadFile(*BackendConnection::Service(),
                                           std::string(QUILLBIT_RESOURCES_DIR) + "/backend/seed.json")
                    .isSuccess);
    test::ReturningPlayerSettings();
    engine::Prefs::SetInt("firstAppOpen", 1);
  }
  ~LiveOpsRoad() override { test::EndStartUpRoad(); }

  // Start-up to the house, signed in, and the lobby's live-ops button into the board.
  void EnterTheBoard() {
    ASSERT_TRUE(app::ReturningPlayer::SeedWhenMissing());
    game.LoadScene(0);
    ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kHouseScene && MainUIManager::Instance(); }, 60));
    ASSERT_TRUE(game.RunUntil([] { return BackendManager::Instance()->liveOpsData.has_value(); }, 10));
    BackendManager::IsLoggedIn = true;
    game.Press(MainUIManager::Instance(), "StartLiveOpsMode");
    ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kLiveOpsScene && Board(); }, 10));
  }

  // The board has run its enter sequence and takes taps.
  bool Settled(double seconds = 20) {
    return game.RunUntil([] { return Board() && Board()->IsValidAction; }, seconds);
  }

  // Starts the open popup's level, lets the chapter begin and ends it; back on the board.
  void PlayOpenLevel(bool clear) {
    TycoonGameLiveOpsStart* popup = StartPopup();
    ASSERT_NE(popup, nullptr);
    game.Press(popup, "GameStart");
    ASSERT_TRUE(game.RunUntil([] { return TycoonGameManager::Instance() && TycoonGameManager::Instance()->IsGame; }, 20));
    EXPECT_TRUE(StaticSetting::IsEnterLiveOpsToGame);
    TycoonGameManager::Instance()->GameEnd(clear, false, TycoonGameMode::ScoreMode, 0, 0, 0);
    ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kLiveOpsScene && Board(); }, 20));
  }

  static int SavedCash() {
    const auto saved = engine::json::Parse(engine::CheckedPrefs::GetString(UserManager::UserKey));
    return saved ? engine::json::GetInt(*saved, "cash_C") : -1;
  }
  static std::string DateLine() { return Board()->Text_Date->text(); }

  test::GameHarness game;
};

TEST_F(LiveOpsRoad, DayOneFromTheBoardGuideToItsRewardThenDayTwoAtMidnight) {
  EnterTheBoard();
  // The board guide shows by itself once; its close lets the board work.
  ASSERT_TRUE(game.RunUntil([] { return Shown(Board()->Go_Tutorial); }, 3));
  EXPECT_TRUE(Shown(Board()->Go_LobbyTutorial));
  EXPECT_FALSE(Board()->IsValidAction);
  game.Press(Board(), "PlayLiveOpsMode");
  game.Step();
  EXPECT_EQ(StartPopup(), nullptr) << "the play button waits for the sequence";
  game.Press(Board(), "EndGuide");
  ASSERT_TRUE(Settled(2));
  EXPECT_EQ(engine::Prefs::GetInt("Ops_Guide_Lobby", 0), 1);
  EXPECT_EQ(DateLine(), Localization::Get("UI_Day1") + "!");
  EXPECT_TRUE(Board()->IsValidToPlay);

  // Day 1's first level: its popup keeps the drawn fail condition; the stage reads and deletes it.
  game.Press(Board(), "PlayLiveOpsMode");
  ASSERT_TRUE(game.RunUntil([] { return StartPopup() != nullptr; }, 1));
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 0);
  EXPECT_EQ(StaticSetting::EnteredStageSubIndex, 0);
  ASSERT_TRUE(engine::CheckedPrefs::HasKey(TycoonGameLiveOpsStart::FailTypeKey));
  const int drawn = engine::CheckedPrefs::GetInt(TycoonGameLiveOpsStart::FailTypeKey, -1);
  EXPECT_TRUE(Shown(Board()->Go_StartTutorial)) << "the start guide, once";
  game.Press(Board(), "EndGuide");
  EXPECT_EQ(engine::Prefs::GetInt("Ops_Guide_Start", 0), 1);
  const int cash = UserManager::user->cashCurrency;
  {
    TycoonGameLiveOpsStart* popup = StartPopup();
    game.Press(popup, "GameStart");
    ASSERT_TRUE(game.RunUntil([] { return TycoonGameManager::Instance() && TycoonGameManager::Instance()->IsGame; }, 20));
    EXPECT_EQ(static_cast<int>(TycoonGameManager::Instance()->FailType), drawn);
    EXPECT_FALSE(engine::CheckedPrefs::HasKey(TycoonGameLiveOpsStart::FailTypeKey));
    TycoonGameManager::Instance()->GameEnd(true, false, TycoonGameMode::ScoreMode, 0, 0, 0);
    ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kLiveOpsScene && Board(); }, 20));
  }
  // Back on the board: the pet jumps to spot 1, a coin pays 10 jewels, and the next popup opens.
  EXPECT_EQ(Progress().SucceedCount, 1);
  ASSERT_TRUE(game.RunUntil([] { return StartPopup() != nullptr; }, 15));
  EXPECT_EQ(engine::Prefs::GetInt("Ops_SavedPoint", -1), 1);
  EXPECT_EQ(Board()->charManager->transform()->position(), Board()->charManager->Tf_LevelPositions[1]->position());
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 10);
  EXPECT_EQ(SavedCash(), cash + 10);
  EXPECT_EQ(StaticSetting::EnteredStageSubIndex, 1) << "level 1-2 is next";

  // A failed level moves nothing: no jump, no coin, no popup.
  PlayOpenLevel(false);
  ASSERT_TRUE(Settled(3));
  game.RunFor(2);
  EXPECT_EQ(StartPopup(), nullptr);
  EXPECT_EQ(Progress().SucceedCount, 1);
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 10);

  // Level 1-2, then the day's last level late in the evening.
  game.Press(Board(), "PlayLiveOpsMode");
  PlayOpenLevel(true);
  ASSERT_TRUE(game.RunUntil([] { return StartPopup() != nullptr; }, 15));
  engine::DeviceClock::Set(engine::DateTime(2026, 12, 28, 23, 59, 0));
  PlayOpenLevel(true);
  // The day's 100 jewels come with their reveal; a tap closes it.
  ASSERT_TRUE(game.RunUntil([] { return engine::FindObjectOfType<Effect_GetReward>() != nullptr; }, 15));
  EXPECT_EQ(UserManager::user->cashCurrency, cash + 10 + 10 + 10 + 100);
  ASSERT_TRUE(game.RunUntil([] {
    Effect_GetReward* reveal = engine::FindObjectOfType<Effect_GetReward>();
    if (reveal) reveal->Touch();
    return !reveal;
  }, 10));
  ASSERT_TRUE(Settled(10));
  // Day 1 is done and day 2 not open: the date line says so, the play button greys with its countdown.
  EXPECT_EQ(Progress().PlayedDay, 1);
  EXPECT_EQ(Progress().SucceedCount, 0);
  EXPECT_EQ(DateLine(), engine::Format(Localization::Get("UI_CompletedDay") + "!", Localization::Get("UI_Day1")));
  EXPECT_FALSE(Board()->IsValidToPlay);
  EXPECT_EQ(Board()->Btn_Play->material().GetFloat("_EffectAmount"), 1);
  EXPECT_TRUE(Shown(Board()->Go_PlayBtnTimer));
  EXPECT_TRUE(Board()->Fireworks->InfinityEffect->isPlaying()) << "the board waits for the next day";
  game.Press(Board(), "PlayLiveOpsMode");
  game.Step();
  EXPECT_EQ(StartPopup(), nullptr);

  // A re-entry repeats nothing.
  const int before = UserManager::user->cashCurrency;
  Board()->ExitToMain();
  ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kHouseScene && MainUIManager::Instance(); }, 10));
  game.Press(MainUIManager::Instance(), "StartLiveOpsMode");
  ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kLiveOpsScene && Board(); }, 10));
  ASSERT_TRUE(Settled(3));
  game.RunFor(2);
  EXPECT_EQ(UserManager::user->cashCurrency, before);
  EXPECT_EQ(StartPopup(), nullptr);
  EXPECT_FALSE(Shown(Board()->Go_Tutorial)) << "the board guide showed once";

  // Past midnight the countdown opens day 2.
  engine::DeviceClock::Set(engine::DateTime(2026, 12, 29, 0, 0, 30));
  ASSERT_TRUE(game.RunUntil([] { return Board()->IsValidToPlay; }, 120));
  EXPECT_EQ(Progress().PlayedDay, 1);
  ASSERT_TRUE(game.RunUntil([] { return DateLine() == Localization::Get("UI_Day2") + "!"; }, 3));
  game.Press(Board(), "PlayLiveOpsMode");
  ASSERT_TRUE(game.RunUntil([] { return StartPopup() != nullptr; }, 1));
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 40) << "day 2 opens at stage 41-1";
}

TEST_F(LiveOpsRoad, AfterTheFifthDayTheFireworksLoopAndTheEventsEndLeadsHome) {
  // The fifth day with its last level to go, late on the event's last day.
  engine::DeviceClock::Set(engine::DateTime(2027, 1, 1, 23, 0, 0));
  BackendConnection::Service()->Clock().Set(*sdk::BackendTime::Parse("2027-01-01T23:00:00Z"));
  engine::Prefs::SetInt("Ops_Guide_Lobby", 1);
  engine::Prefs::SetInt("Ops_Guide_Start", 1);
  EnterTheBoard();
  ASSERT_TRUE(Settled(3));
  UserManager::user->liveOpsData = LiveOpsUserData(4, 2, engine::DateTime(2026, 12, 28, 0, 0, 0), engine::DateTime(2027, 1, 2, 0, 0, 0));
  engine::Prefs::SetInt("Ops_SavedPoint", 2);
  Board()->ExitToMain();
  ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kHouseScene && MainUIManager::Instance(); }, 10));
  game.Press(MainUIManager::Instance(), "StartLiveOpsMode");
  ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kLiveOpsScene && Board(); }, 10));
  ASSERT_TRUE(Settled(3));
  game.Press(Board(), "PlayLiveOpsMode");
  ASSERT_TRUE(game.RunUntil([] { return StartPopup() != nullptr; }, 1));
  EXPECT_EQ(StaticSetting::EnteredStageIndex, 160) << "161-1 closes day 5";
  PlayOpenLevel(true);
  // The furniture skin's reveal, then the finished board.
  ASSERT_TRUE(game.RunUntil([] { return engine::FindObjectOfType<Effect_FurnitureGetReward>() != nullptr; }, 15));
  EXPECT_TRUE(UserManager::IsExistFurnitureSkin(static_cast<FurnitureSkinItemType>(7), 2));
  EXPECT_EQ(engine::Prefs::GetInt("isReceiveThisEventForUniqueItem", 0), 1);
  engine::Destroy(engine::FindObjectOfType<Effect_FurnitureGetReward>()->gameObject());
  ASSERT_TRUE(Settled(10));
  EXPECT_EQ(Progress().PlayedDay, 5);
  EXPECT_FALSE(Shown(Board()->Go_PlayBtn));
  ASSERT_TRUE(game.RunUntil([] { return DateLine() == Localization::Get("UI_AllDayComplete"); }, 3));
  EXPECT_TRUE(Board()->Fireworks->InfinityEffect->isPlaying());

  // Entered ten seconds before the window closes, the board counts down and takes the player home.
  ASSERT_TRUE(Settled(3));
  Board()->ExitToMain();
  ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kHouseScene && MainUIManager::Instance(); }, 10));
  engine::DeviceClock::Set(engine::DateTime(2027, 1, 1, 23, 59, 50));
  game.Press(MainUIManager::Instance(), "StartLiveOpsMode");
  ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kLiveOpsScene && Board(); }, 10));
  ASSERT_TRUE(game.RunUntil([] { return Scene() == app::kHouseScene; }, 20));
}

}  // namespace
#endif
