// The road from the start-up into the lobby: the title and its touch, the login recommendation, the
// curtain, a new player's first quest and first tycoon stage, and a later entry straight in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ReturningPlayer.h"
#include "app/StartUpAnswers.h"
#include "app/TitleTapper.h"
#include "backend/Popup_RecommandSocialLogin.h"
#include "engine/Camera.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "house/TopInfoBar.h"
#include "platform/AnalyticsManager.h"
#include "platform/ExternalCV.h"
#include "profile/UserManager.h"
#include "shell/GameLoadingManager.h"
#include "shop/Popup_PreorderReward.h"
#include "shop/QuillbitEventIconSpawner.h"
#include "story/MasterNote.h"
#include "story/QuestLoadUIManager.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"
#include "tycoon/TycoonCV.h"

namespace {

using C = CurrencyType;

int Scene() { return engine::SceneManager::GetActiveSceneBuildIndex(); }

// A first quest of one line, in place of the shipped one.
void FixtureFirstQuest() {
  engine::Resources::SetText("TextAssets/QuestData/1",
                             R"(1|Quest_Title1|0|1|2|-1|-1|-1|-1|0|{"data_list": [{"i": 0, "data": "{\"type\": 0, \"character\": 0, \"script\": \"Quest_Line\"}"}]}|0|0|0|0)");
}

class LobbyRoad : public ::testing::Test {
 protected:
  LobbyRoad() {
    test::BeginStartUpRoad();
    app::StartUpAnswers::Install();
    FixtureFirstQuest();
  }
  ~LobbyRoad() override { test::EndStartUpRoad(); }

  // From the logos to the house, where the title waits.
  void RunToTheHouse() {
    game.LoadScene(0);
    ASSERT_TRUE(game.RunUntil([] { return Scene() == 3; }, 40));
    ASSERT_NE(Lobby(), nullptr);
  }
  static MainUIManager* Lobby() { return MainUIManager::Instance(); }
  // The title is released once it has appeared and the thanks reward, when still owed, is taken.
  bool RunUntilReleased() {
    return game.RunUntil([] {
      if (auto* thanks = engine::FindObjectOfType<Popup_PreorderReward>(); thanks && thanks->isOpenCounterFlag)
        engine::CallHandler(thanks, "Yes");
      return !Lobby()->MainTitleSceneBlock;
    }, 5);
  }
  // The lobby's root stands on screen, the title and the curtain are gone.
  static bool LobbyOpen() {
    const MainUIManager* lobby = Lobby();
    return lobby && !lobby->Go_TitleUI->activeSelf() && !lobby->Btn_TitleBlock->gameObject()->activeSelf() &&
           lobby->Go_MainUI->transform()->position() == engine::Vec3{0, 0, MainUIManager::LobbyLayer};
  }
  static int GameStarts() { return Lobby()->eventIconSpawner->iconLayouts; }
  static Popup_RecommandSocialLogin* Recommendation() {
    return engine::FindObjectOfType<Popup_RecommandSocialLogin>();
  }

  test::GameHarness game;
};

#ifdef QUILLBIT_DEV_TOOLS
TEST_F(LobbyRoad, ReturningPlayerTapsThroughTheTitleIntoTheLobby) {
  ASSERT_TRUE(app::ReturningPlayer::SeedWhenMissing());
  EXPECT_FALSE(app::ReturningPlayer::SeedWhenMissing()) << "a profile already there is kept";
  RunToTheHouse();
  ASSERT_TRUE(UserManager::user);
  EXPECT_EQ(UserManager::CurStageIndex(), 1);
  EXPECT_TRUE(Lobby()->MainTitleSceneBlock);
  EXPECT_TRUE(CameraManager::Instance()->IsBlockInput) << "the title holds the camera";

  // A touch before the title has appeared does nothing.
  game.Touch(640, 360);
  game.Step();
  EXPECT_EQ(Recommendation(), nullptr);
  EXPECT_FALSE(Lobby()->IsManualTouchToStart);

  ASSERT_TRUE(RunUntilReleased());
  app::TitleTapper* tapper = app::TitleTapper::Install();
  ASSERT_TRUE(game.RunUntil([] { return LobbyOpen(); }, 5));
  EXPECT_EQ(tapper->touches, 1);
  EXPECT_EQ(tapper->confirmed, 1) << "online and signed out, the recommendation showed and was confirmed";
  EXPECT_EQ(engine::Prefs::GetString("FBLoginWarning"), "20260302");
  EXPECT_EQ(GameStarts(), 1);

  // The lobby with its buttons, the default bar at -200 and the camera free at its start position.
  EXPECT_TRUE(Lobby()->Go_TycoonStartBtn->activeInHierarchy());
  EXPECT_TRUE(Lobby()->Go_SocialLoginBtn->activeInHierarchy()) << "not signed in";
  EXPECT_FALSE(Lobby()->Go_ChatBtn->activeInHierarchy());
  // The default bar came first; at stage 1 with a quest to play the note book then opened on its story
  // page with the bar in front of it, showing jewels, candy and stars.
  TopInfoBar* bar = TopInfoBar::Instance();
  const MasterNote* note = MasterNote::MySingleton();
  ASSERT_TRUE(note && note->IsOpen);
  EXPECT_EQ(bar->ShownTypes(), (std::vector<C>{C::Cash, C::Decoration_Left, C::Story}));
  EXPECT_FLOAT_EQ(bar->GetLayer(), note->transform()->position().z - MasterNote::BarInFront);
  ASSERT_TRUE(bar->pastInfoBarType.size() >= 2);
  EXPECT_EQ(bar->pastInfoBarType[bar->pastInfoBarType.size() - 2].types,
            (std::vector<C>{C::GamePlay, C::Upgrade, C::Cash, C::Story}));
  CameraManager* camera = CameraManager::Instance();
  EXPECT_FALSE(camera->IsBlockInput);
  const engine::Vec3 start = camera->MainCamera->transform()->position();
  camera->SetStartPosition();
  EXPECT_EQ(camera->MainCamera->transform()->position(), start);
  EXPECT_FALSE(QuestLoadUIManager::Instance()->DoingQuest);
}
#endif

TEST_F(LobbyRoad, TheTitlesPetSoundsFollowTheStartByThreeSeconds) {
  auto& recorder = engine::AudioSystem::Recorder();
  recorder.Clear();
  RunToTheHouse();
  const double start = game.engine().time().unscaledTime;
  game.RunFor(4.5);
  const auto first = [&recorder](std::string_view prefix) -> const engine::AudioRecord* {
    for (const engine::AudioRecord& record : recorder.records())
      if (record.kind == engine::AudioRecord::Kind::Play && record.path.starts_with(prefix)) return &record;
    return nullptr;
  };
  const engine::AudioRecord* dog = first("Sounds/dog_");
  const engine::AudioRecord* cat = first("Sounds/cat_");
  ASSERT_NE(dog, nullptr);
  ASSERT_NE(cat, nullptr);
  EXPECT_NEAR(dog->time - start, MainUIManager::DogCatSoundDelay, 2 * test::GameHarness::kFrame);
  EXPECT_GE(cat->time, dog->time);
  EXPECT_LE(cat->time - dog->time, 1.0 + test::GameHarness::kFrame);
}

TEST_F(LobbyRoad, TwoQuickTouchesGiveOneCurtainAndOneGameStart) {
  RunToTheHouse();
  ASSERT_TRUE(RunUntilReleased());
  // The recommendation was seen today: the touch goes straight on.
  ExternalCV::SetRecommandFacebookLogin();
  UserManager::user->ClearedQuestList = {0, 1};
  UserManager::user->PlayedStageInfo.emplace_back(0, 3);
  game.Touch(640, 360);
  game.Touch(640, 360);
  EXPECT_TRUE(Lobby()->Btn_TitleBlock->gameObject()->activeSelf());
  ASSERT_TRUE(game.RunUntil([] { return LobbyOpen(); }, 5));
  game.RunFor(1);
  EXPECT_EQ(GameStarts(), 1);
  EXPECT_EQ(Recommendation(), nullptr);
}

TEST_F(LobbyRoad, ClosingTheRecommendationKeepsTheTitleAndAsksAgain) {
  RunToTheHouse();
  ASSERT_TRUE(RunUntilReleased());
  game.Touch(640, 360);
  ASSERT_NE(Recommendation(), nullptr);
  game.Press(Recommendation(), "Exit");
  game.RunFor(1);
  EXPECT_FALSE(Lobby()->IsManualTouchToStart);
  EXPECT_TRUE(Lobby()->Go_TitleUI->activeSelf());
  EXPECT_FALSE(engine::Prefs::HasKey("FBLoginWarning"));
  game.Touch(640, 360);
  EXPECT_NE(Recommendation(), nullptr) << "asked again the same day";
}

TEST_F(LobbyRoad, ANewPlayerPlaysTheFirstQuestThenGoesToTheFirstStageWithoutTheLobby) {
  RunToTheHouse();
  ASSERT_TRUE(UserManager::user->ClearedQuestList.empty());
  test::ReadyAnalytics(AnalyticsManager::Instance());
  ASSERT_TRUE(RunUntilReleased());
  ExternalCV::SetRecommandFacebookLogin();
  game.Touch(640, 360);
  game.RunFor(2);

  QuestLoadUIManager* runner = QuestLoadUIManager::Instance();
  ASSERT_TRUE(runner->DoingQuest);
  EXPECT_NE(Lobby()->Go_MainUI->transform()->position().x, 0) << "the lobby stays parked under the quest";
  EXPECT_FALSE(Lobby()->Go_TitleUI->activeSelf());
  EXPECT_EQ(GameStarts(), 0);

  // The player reads the line to its end with the back key; the quest's end starts the first stage.
  test::ClearAnalytics();
  for (int press = 0; press < 10 && runner->DoingQuest; ++press) {
    game.RunFor(0.7);
    game.PressBack();
  }
  ASSERT_FALSE(runner->DoingQuest);
  EXPECT_TRUE(Lobby()->IsStartFirstTycoonGame);
  const std::vector<std::string> lines = test::AnalyticsLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "LogEvent level_start level_number=1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "LogEvent level_start_0001"), lines.end());
  ASSERT_TRUE(game.RunUntil([] { return Scene() == TycoonCV::GameSceneIndex(); }, 10));
}

// A later entry (back from a chapter) fades straight in and decides in the curtain's first frame.
struct LaterEntryCase {
  const char* name;
  std::vector<int> clearedQuests;
  int playedStages;
  bool questAsked;
  bool firstStage;
  bool lobbyOpens;
};

class LaterEntry : public ::testing::TestWithParam<LaterEntryCase> {
 protected:
  LaterEntry() {
    test::BeginStartUpRoad();
    test::ReturningPlayerSettings();
    engine::Prefs::SetInt("firstAppOpen", 1);
    FixtureFirstQuest();
  }
  ~LaterEntry() override { test::EndStartUpRoad(); }
  test::GameHarness game;
};

TEST_P(LaterEntry, DecidesInTheCurtainsFirstFrame) {
  const LaterEntryCase& c = GetParam();
  game.LoadScene(0);
  ASSERT_TRUE(game.RunUntil([] { return Scene() == 3; }, 40));
  // Back to the house from elsewhere: no title this time.
  UserManager::user->ClearedQuestList = c.clearedQuests;
  UserManager::user->PlayedStageInfo.clear();
  for (int stage = 0; stage < c.playedStages; ++stage) UserManager::user->PlayedStageInfo.emplace_back(stage, 3);
  ASSERT_TRUE(game.LoadScene(3));
  game.Step();
  MainUIManager* lobby = MainUIManager::Instance();
  ASSERT_NE(lobby, nullptr);
  EXPECT_FALSE(lobby->MainTitleSceneBlock);
  // Only the lobby's opening or a quest takes the title layer away; the first stage covers it.
  EXPECT_EQ(lobby->Go_TitleUI->activeSelf(), c.firstStage);
  EXPECT_EQ(QuestLoadUIManager::Instance()->DoingQuest, c.questAsked);
  EXPECT_EQ(lobby->IsStartFirstTycoonGame, c.firstStage);
  EXPECT_EQ(lobby->eventIconSpawner->iconLayouts, c.lobbyOpens ? 1 : 0);
  EXPECT_TRUE(lobby->Btn_TitleBlock->gameObject()->activeSelf()) << "the curtain is still fading";
  if (c.firstStage) {
    EXPECT_TRUE(game.RunUntil([] { return Scene() == TycoonCV::GameSceneIndex(); }, 10));
  }
}

INSTANTIATE_TEST_SUITE_P(Lobby, LaterEntry,
                         ::testing::Values(LaterEntryCase{"NewPlayer", {}, 0, true, false, false},
                                           LaterEntryCase{"OneQuestNoStage", {0}, 0, false, true, false},
                                           LaterEntryCase{"Returning", {0}, 2, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
