// The achievements against the service stand-in: which the profile earns, and how reports answer.
#include <gtest/gtest.h>

#include "backend/GPGSManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "profile/UserManager.h"
#include "sdk/achievements/AchievementService.h"
#include "sdk/signin/GamesSignIn.h"
#include "sdk/signin/SignInOutcome.h"
#include "story/AchievementManager.h"
#include "tycoon/TycoonCV.h"
#include "engine/SceneManager.h"
#include "tests/story/StoryFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"

namespace {

using ID = AchievementManager::AchievementID;
using State = AchievementManager::CALLBACKSTATE;

// Keeps the platform on iPhonePlayer unless a test switches it, because GetAchievementID returns
// different ids per platform. The harness and the profile helpers come from StoryTest. The
// achievement service, the profile and the platform are static, so they outlive a single test
// object.
class AchievementManagerTest : public story_test::StoryTest {
 protected:
  AchievementManagerTest() {
    engine::Application::platform = engine::RuntimePlatform::IPhonePlayer;
    // Ids 0 to 16 are defined under both platforms, since a report for an id the service does not
    // know answers NotDetectedID. GetAchievementID reads the platform when it is called, so the
    // loop flips it for the second Define and flips it back. The loop therefore ends on
    // iPhonePlayer, which is what the manager sees when it is created.
    for (int id = 0; id <= 16; ++id) {
      sdk::AchievementService::Define(AchievementManager::GetAchievementID(static_cast<ID>(id)));
      engine::Application::platform = engine::RuntimePlatform::Android;
      sdk::AchievementService::Define(AchievementManager::GetAchievementID(static_cast<ID>(id)));
      engine::Application::platform = engine::RuntimePlatform::IPhonePlayer;
    }
    manager_ = engine::GameObject::Create("AchievementManager")->AddComponent<AchievementManager>();
    harness_.Step();  // Start signs in
  }
  // The platform is a global, so it is put back to Android for whatever test runs next.
  ~AchievementManagerTest() override { engine::Application::platform = engine::RuntimePlatform::Android; }

  // Ids come back in the order they were reported and repeats are kept, so comparing the list
  // checks order and count as well as content.
  std::vector<std::string> ReportedIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, percent] : sdk::AchievementService::Reports()) ids.push_back(id);
    return ids;
  }
  // Returns the state the manager answers with. The answer has to arrive before RegisterAchivement
  // returns: the callback writes to locals of this method, and the check follows directly. Invalid
  // is both the starting value and a real answer, so the separate flag tells an answered Invalid
  // from no answer.
  State Register(const std::string& id, bool done = true) {
    State state = State::Invalid;
    bool answered = false;
    manager_->RegisterAchivement(id, done, [&](State s) { state = s, answered = true; }, true);
    EXPECT_TRUE(answered);
    return state;
  }

  AchievementManager* manager_ = nullptr;
};

// Pins the thresholds from both sides: 21 cleared quests still give only the story achievement and
// 22 add the living room, 76 and 77 do the same for the kitchen, and 160 is enough for the garden.
// No cleared quest gives nothing.
TEST_F(AchievementManagerTest, ChapterAchievementsFollowTheClearedQuestCount) {
  const std::string story = "zq.ach.story01", living = "zq.ach.livingroom", kitchen = "zq.ach.kitchen",
                    garden = "zq.ach.frontgarden";
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {0, {}}, {1, {story}}, {21, {story}}, {22, {story, living}}, {76, {story, living}},
      {77, {story, living, kitchen}}, {160, {story, living, kitchen, garden}}};
  EXPECT_TRUE(sdk::AchievementService::IsAuthenticated());
  for (const auto& [cleared, expected] : cases) {
    SCOPED_TRACE(cleared);
    // A case must start with no reports from the one before it, so the service is reset, and the
    // ids and the sign-in are set up again before the checks run. Only the iPhone ids are needed
    // here because the platform does not change.
    sdk::AchievementService::ResetForTests();
    for (int id = 0; id <= 16; ++id) sdk::AchievementService::Define(AchievementManager::GetAchievementID(static_cast<ID>(id)));
    sdk::AchievementService::Authenticate(nullptr);
    User& user = NewPlayer();
    user.ClearedQuestList.clear();
    for (int quest = 0; quest < cleared; ++quest) user.ClearedQuestList.push_back(quest);
    // The order of the two checks matters for the comparison: CheckFirstStory reports the story
    // id, so it comes before the chapter ids from CheckCahpterClear.
    manager_->CheckFirstStory();
    manager_->CheckCahpterClear();
    EXPECT_EQ(ReportedIds(), expected);
  }
}

// One check can report several steps at once: an adopt count of 3 earns both 01 and 02. Before
// NewPlayer there is no user to read, and the check must then report nothing.
TEST_F(AchievementManagerTest, CountAchievementsAndNothingWithoutAProfile) {
  manager_->CheckAdoptCount();
  EXPECT_TRUE(ReportedIds().empty()) << "no profile loaded";
  User& user = NewPlayer();
  user.PetAdoptCount = 3;
  manager_->CheckAdoptCount();
  EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"zq.ach.petpurchase.01", "zq.ach.petpurchase.02"}));
}

TEST_F(AchievementManagerTest, OnAndroidACompletedAchievementIsNotReportedAgainElsewhereItIs) {
  NewPlayer().ClearedQuestList = {0};
  manager_->CheckFirstStory();
  // On this platform nothing remembers that the first report succeeded, so the same check run
  // twice leaves two reports.
  manager_->CheckFirstStory();
  EXPECT_EQ(sdk::AchievementService::Reports().size(), 2u) << "every check reports again";

  engine::Application::platform = engine::RuntimePlatform::Android;
  const std::string id = AchievementManager::GetAchievementID(ID::HomeSweetHome);
  EXPECT_EQ(Register(id), State::Success);
  EXPECT_EQ(Register(id), State::AlreadyComplete);
  EXPECT_EQ(Register("unknown.id"), State::NotDetectedID);
  // Two reports from the iPhone part plus the one successful Android report. The AlreadyComplete
  // and NotDetectedID answers leave nothing in the list.
  EXPECT_EQ(sdk::AchievementService::Reports().size(), 3u);
}

// Goes through three ways a registration can fail to count: an achievement that is not done, a
// service error and a signed-out player. The closing check shows that none of them leaves a
// recorded report, not even the one the service refused.
TEST_F(AchievementManagerTest, FailuresAnswerTheirStates) {
  EXPECT_EQ(Register("zq.ach.kitchen", false), State::Invalid);
  // The scripted error is queued for the next report, so it has to be pushed before the Register
  // call that should fail.
  sdk::AchievementService::Script().Push("report", sdk::ScriptedOutcome::ErrorStatus("503"));
  EXPECT_EQ(Register("zq.ach.kitchen"), State::RegisterFail);
  sdk::AchievementService::SignOut();
  EXPECT_EQ(Register("zq.ach.kitchen"), State::InAccessible);
  EXPECT_TRUE(sdk::AchievementService::Reports().empty());
}

// Uses the overload that takes progress as a fraction, where the third argument turns on the rule
// that progress may only rise. Four calls give three answers, because the lower value under the
// rule is dropped without calling back.
TEST_F(AchievementManagerTest, ProgressOnlyIncreasesWithTheRuleAndHiddenOnesAreRevealed) {
  std::vector<State> states;
  auto record = [&](State s) { states.push_back(s); };
  manager_->RegisterAchivement("zq.ach.kitchen", 0.5f, true, record);
  manager_->RegisterAchivement("zq.ach.kitchen", 0.4f, true, record);  // lower: no answer
  manager_->RegisterAchivement("zq.ach.kitchen", 0.4f, false, record);
  manager_->RegisterAchivement("nope", 0.4f, true, record);
  EXPECT_EQ(states, (std::vector<State>{State::Success, State::Success, State::NotDetectedID}));
  // The two reports are 0.5 and the 0.4 sent with the rule off; the dropped call and the unknown
  // id add none. The service receives percent, so 0.5 arrives as 50.
  ASSERT_EQ(sdk::AchievementService::Reports().size(), 2u);
  EXPECT_DOUBLE_EQ(sdk::AchievementService::Reports()[0].second, 50);

  states.clear();
  sdk::AchievementService::Define("zq.secret", true);
  // The first call reveals the achievement, so the second finds it no longer hidden and answers
  // NotHidden.
  manager_->SearchHiddenAchievement("zq.secret", record);
  manager_->SearchHiddenAchievement("zq.secret", record);
  EXPECT_EQ(states, (std::vector<State>{State::Success, State::NotHidden}));
}

TEST_F(AchievementManagerTest, IdsByPlatformAndUnknownValues) {
  EXPECT_EQ(AchievementManager::GetAchievementID(ID::VeteranFashionista), "zq.ach.accpurchase.03");
  // 17 is one past the last id, and a value outside the range gives an empty id instead of
  // failing.
  EXPECT_EQ(AchievementManager::GetAchievementID(static_cast<ID>(17)), "");
  engine::Application::platform = engine::RuntimePlatform::Android;
  EXPECT_NE(AchievementManager::GetAchievementID(ID::HomeSweetHome), "zq.ach.story01");
  EXPECT_FALSE(AchievementManager::GetAchievementID(ID::HomeSweetHome).empty());
}

}  // namespace

namespace {

// Follows one signed-out player through three attempts: without a GPGSManager, with a refused
// sign-in, and with a sign-in that succeeds. The screen opens only after the last, and from then
// on without another sign-in.
TEST_F(AchievementManagerTest, OpeningTheScreenSignedOutSignsInThroughTheGamesServiceFirst) {
  sdk::AchievementService::SignOut();
  manager_->ShowAchievementUI();
  EXPECT_EQ(sdk::AchievementService::ShowCount(), 0) << "no games-service wrapper: nothing opens";

  auto* gpgs = engine::GameObject::Create("GPGSManager")->AddComponent<GPGSManager>();
  // The refusal is queued for one authenticate call, so the next attempt below is not refused.
  sdk::GamesSignIn::Script().Push("authenticate", sdk::SignInOutcome::Refuse());
  manager_->ShowAchievementUI();
  harness_.Steps(3);
  EXPECT_EQ(sdk::AchievementService::ShowCount(), 0) << "a refused sign-in opens nothing";

  manager_->ShowAchievementUI();
  // The sign-in gets a few frames to answer before the screen is expected; the signed-in call
  // further down needs none.
  harness_.Steps(3);
  EXPECT_TRUE(gpgs->IsLoggedIn);
  EXPECT_EQ(sdk::AchievementService::ShowCount(), 1);
  manager_->ShowAchievementUI();
  EXPECT_EQ(sdk::AchievementService::ShowCount(), 2) << "signed in: opens at once";
}

}  // namespace

namespace {

TEST_F(AchievementManagerTest, FullUpgradesReportOnlyTheFourChaptersThatHaveAnAchievement) {
  NewPlayer();
  // Has to run before the loop, which only changes entries that are already in TycoonUpgradeInfo.
  UserManager::CheckTycoonUpgradeData();
  // A level one below UpgradeMaxLevel counts as fully upgraded here.
  for (auto& info : UserManager::user->TycoonUpgradeInfo) info.level = TycoonCV::UpgradeMaxLevel(info.type) - 1;
  manager_->CheckTycoonUpgrade({TycoonGameType::SeafoodGame, TycoonGameType::GardenPartyGame});
  EXPECT_TRUE(ReportedIds().empty());
  // The same full upgrades that reported nothing for the two listed types give all four
  // achievements with an empty list, so an empty list does not mean that nothing is checked.
  manager_->CheckTycoonUpgrade({});
  EXPECT_EQ(ReportedIds(), (std::vector<std::string>{"zq.ach.upgrades.01", "zq.ach.upgrades.02",
                                                     "zq.ach.upgrades.03", "zq.ach.upgrades.04"}));
}

}  // namespace

namespace {

// Start-up through the loading scene: a late-game player's saved profile reports what it has earned,
// a new player reports nothing.
TEST(AchievementStartUp, TheLoadingSceneReportsALateGameProfilesAchievementsAndNothingForANewOne) {
  // The new player goes first, before the late-game profile has been saved. Each pass builds its
  // own harness and closes the start-up road at its end.
  for (const bool lateGame : {false, true}) {
    SCOPED_TRACE(lateGame ? "late game" : "new player");
    test::GameHarness game;
    test::BeginStartUpRoad();
    test::ReturningPlayerSettings();
    for (int id = 0; id <= 16; ++id)
      sdk::AchievementService::Define(AchievementManager::GetAchievementID(static_cast<ID>(id)));
    // The profile is written to the save and then dropped from memory, so the start-up has to load
    // it again for the 160 cleared quests to count.
    if (lateGame) {
      UserManager::Load();
      for (int quest = 0; quest < 160; ++quest) UserManager::user->ClearedQuestList.push_back(quest);
      UserManager::Save(false);
      UserManager::user.reset();
    }
    game.LoadScene(2);
    ASSERT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 30));
    // Gives the reports another second after scene 3 has become active.
    game.RunFor(1);
    const auto& reports = sdk::AchievementService::Reports();
    if (lateGame)
      EXPECT_GE(reports.size(), 4u) << "the four story chapters at least";
    else
      EXPECT_TRUE(reports.empty());
    test::EndStartUpRoad();
  }
}

}  // namespace
