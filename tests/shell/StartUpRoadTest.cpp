// The start-up road end to end: logos, consent, offer, cartoon, loading, the house; the backend
// gates; the pause rule and the soft restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "backend/GPGSManager.h"
#include "backend/Popup_ConfirmService.h"
#include "engine/Application.h"
#include "engine/CheckedPrefs.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/text/TextMesh.h"
#include "house/MainUIManager.h"
#include "house/QuillbitGameManager.h"
#include "house/TopInfoBar.h"
#include "pets/PetActionEnergyTimer.h"
#include "platform/AnalyticsManager.h"
#include "platform/KRVMManager.h"
#include "platform/KRVMSetting.h"
#include "platform/OlvaroCrashReporter.h"
#include "sdk/native/JavaWorld.h"
#include "profile/Mng_Encryption.h"
#include "profile/UserManager.h"
#include "sdk/backend/BackendSeed.h"
#include "sdk/backend/BackendService.h"
#include "sdk/social/SocialSdk.h"
#include "shell/BGMManager.h"
#include "shell/CIManager.h"
#include "shell/GameLoadingManager.h"
#include "shell/LoadingManager.h"
#include "shell/Localization.h"
#include "shell/Popup_Message.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shell/TimeWaitManager.h"
#include "shop/EnergyTimer.h"
#include "shop/Popup_PreorderReward.h"
#include "shop/TreatDispenserTimer.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"

namespace {

// The road's scenes by build index: 0 holds the logos and the consent, 1 the cartoon, 2 the
// loading scene and 3 the house.
int Scene() { return engine::SceneManager::GetActiveSceneBuildIndex(); }

// The location keys the cross-promotion library was asked to show.
std::vector<std::string> NoticesAsked() {
  // Reads the first argument of each recorded call, in call order. The record covers the whole
  // test so far, so a count that stays at 1 over a restart means that nothing more was asked.
  std::vector<std::string> keys;
  for (const auto& call : sdk::native::JavaWorld::Get().CallsTo("isInterstitialReady"))
    keys.push_back(sdk::native::TextArg(call, 0));
  return keys;
}

// The harness is a member, so it exists before BeginStartUpRoad runs and is still alive during
// EndStartUpRoad.
class StartUpRoad : public ::testing::Test {
 protected:
  StartUpRoad() { test::BeginStartUpRoad(); }
  ~StartUpRoad() override { test::EndStartUpRoad(); }

  double Now() { return game.engine().time().time; }
  // Returns false when the limit of game seconds passes first, so callers wrap it in an assertion
  // before they go on to use the scene.
  bool RunUntilScene(int index, double limit = 30) {
    return game.RunUntil([index] { return Scene() == index; }, limit);
  }
  // A player who has accepted the terms, answered the offer and seen the cartoon, on a device that
  // had this version's one-time wipe already.
  void SecondRunSettings() { test::ReturningPlayerSettings(); }
  // Both popups are looked up anew on each call and read as null once they are gone. The tests
  // rely on this to see a popup close, so a returned pointer should not be kept across steps.
  Popup_ConfirmService* Consent() const { return game.FindComponent<Popup_ConfirmService>(); }
  Popup_Message* Message() const { return game.FindComponent<Popup_Message>(); }
  void Accept() {
    ASSERT_NE(Consent(), nullptr);
    game.Press(Consent(), "SelectAll");
    game.Press(Consent(), "Confirm");
    game.Step();
  }

  test::GameHarness game;
};

TEST_F(StartUpRoad, FirstRunHoldsAtTheConsentThenOffersAlarmsThenPlaysTheCartoon) {
  game.LoadScene(0);
  const double start = Now();
  ASSERT_TRUE(game.RunUntil([this] { return Consent() != nullptr; }, 10));
  // Of the 3.4 s, 1.4 s are fades and the background, as the touch test below measures, which
  // leaves about 2 s of holds that a touch can cut.
  EXPECT_NEAR(Now() - start, 3.4, 2 * test::GameHarness::kFrame) << "logos without a touch";

  // The consent holds the player as long as it takes; one box is not enough.
  game.RunFor(60);
  EXPECT_EQ(Scene(), 0);
  // The first box stays ticked after the refused Confirm, so ticking the second one is enough for
  // the next try. The stored flag must still be 0 in between: only an accepted Confirm writes it.
  game.Press(Consent(), "Select1");
  game.Press(Consent(), "Confirm");
  game.Step();
  ASSERT_NE(Consent(), nullptr);
  EXPECT_EQ(engine::CheckedPrefs::GetInt("AgreeGameUse", 0), 0);
  game.Press(Consent(), "Select2");
  game.Press(Consent(), "Confirm");
  game.Steps(2);
  EXPECT_EQ(Consent(), nullptr);
  EXPECT_EQ(engine::CheckedPrefs::GetInt("AgreeGameUse", 0), 1);

  // The notification offer, once; its answer is the player's alarm choice.
  ASSERT_TRUE(game.RunUntil([this] { return Message() != nullptr; }, 1));
  EXPECT_EQ(*game.Text("Popup_Message/Text_Description"), Localization::Get("UI_AlertAgreeNote"));
  // The date is stamped when the offer is shown, before the player has answered it.
  EXPECT_EQ(engine::Prefs::GetString("OfferAlarm"), "20260302");
  game.Press(Message(), "Yes");
  ASSERT_TRUE(RunUntilScene(1, 2));
  // Yes turns the alarms on and marks the offer as made. The cartoon flag is already stored when
  // the cartoon scene opens, not when the cartoon ends.
  EXPECT_TRUE(UserManager::IsReceiveAlarm());
  EXPECT_EQ(engine::CheckedPrefs::GetInt("FirstOfferAlarm", 0), 1);
  EXPECT_EQ(engine::Prefs::GetInt("ShowCartoonFlag", 0), 1);

  ASSERT_TRUE(RunUntilScene(2, 13)) << "the whole cartoon plays, then the loading scene";
  ASSERT_TRUE(RunUntilScene(3, 5));
  EXPECT_NE(UserManager::user, nullptr);
  EXPECT_EQ(engine::Prefs::GetInt("firstAppOpen", 0), 1);
  // The run began with firstAppOpen unset, and that holds the notice back. By now the flag is 1,
  // so the next start counts as a later one.
  EXPECT_TRUE(NoticesAsked().empty()) << "no notice on the very first run";

  // The first entry shows the title and waits for a touch.
  MainUIManager* lobby = MainUIManager::Instance();
  ASSERT_NE(lobby, nullptr);
  EXPECT_TRUE(lobby->MainTitleSceneBlock);
  engine::GameObject* title = engine::GameObject::FindWithTag("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->transform()->parent(), lobby->Tf_LogoParent);
  // Touches count once the title has appeared and the thanks reward is taken.
  game.Touch(640, 360);
  EXPECT_TRUE(lobby->MainTitleSceneBlock);
  // The condition also acts: the frame in which the thanks popup appears is not fixed, so each
  // look answers it if it is there and its open flag is set. The wait ends when the lobby lifts
  // its title block.
  ASSERT_TRUE(game.RunUntil([lobby] {
    if (auto* thanks = engine::FindObjectOfType<Popup_PreorderReward>(); thanks && thanks->isOpenCounterFlag)
      engine::CallHandler(thanks, "Yes");
    return !lobby->MainTitleSceneBlock;
  }, 5));
  game.Touch(640, 360);
  EXPECT_EQ(engine::Application::targetFrameRate, 30);
}

TEST_F(StartUpRoad, TouchesCutEachLogoHoldShort) {
  SecondRunSettings();
  game.LoadScene(0);
  const double start = Now();
  // A finger kept on the screen: it ends each hold as soon as the set is fully shown.
  game.RunUntil([] {
    engine::Input::InjectTouch(0, {640, 360}, engine::TouchPhase::Stationary);
    return Scene() == 2;
  }, 5);
  ASSERT_EQ(Scene(), 2);
  const double logos = Now() - start;
  // 1.4 s of fades and the background, two frames of holds, and the few frames of the scene load.
  EXPECT_GE(logos, 1.4 + 2 * test::GameHarness::kFrame - 1e-6);
  EXPECT_LE(logos, 1.4 + 8 * test::GameHarness::kFrame);
}

TEST_F(StartUpRoad, SecondRunGoesStraightToLoadingWithTheTimedBarAndTheLoadsInOrder) {
  SecondRunSettings();
  // Makes this a later run, so the notice is asked for at the end of the loads.
  engine::Prefs::SetInt("firstAppOpen", 1);
  engine::Prefs::SetInt("MainTipIndex", 12);
  game.LoadScene(0);
  ASSERT_TRUE(RunUntilScene(2, 5));
  EXPECT_EQ(Message(), nullptr);
  EXPECT_EQ(Consent(), nullptr);

  const double start = Now();
  std::optional<double> at30, at60, at100, ready90;
  std::vector<std::string> order;
  auto* manager = game.FindComponent<LoadingManager>();
  ASSERT_NE(manager, nullptr);
  // Tip 12 is shown and the cycle wraps to 0.
  EXPECT_EQ(*game.Text("LoadingManager/TipText/Text_Tip"), Localization::Get("MainTip_12"));
  EXPECT_EQ(engine::Prefs::GetInt("MainTipIndex", -1), 0);
  std::vector<std::string> steps;
  // Stepped by hand to note the first moment each percentage shows. The loading manager goes away
  // with its scene, so its text and step log are read before each step, and the log is copied out
  // because the pointer cannot be used once scene 3 is active.
  while (Scene() == 2 && Now() - start < 5) {
    const std::string text = *game.Text("LoadingManager/Text_Percent");
    if (text == "30%" && !at30) at30 = Now() - start;
    if (text == "60%" && !at60) at60 = Now() - start;
    if (text == "100%" && !at100) at100 = Now() - start;
    steps = manager->stepLog;
    game.Step();
  }
  ASSERT_EQ(Scene(), 3);
  const double activated = Now() - start;
  // A percentage that was never shown leaves its optional empty, so this has to hold before the
  // values are read below.
  ASSERT_TRUE(at30 && at60 && at100);
  const double frame = test::GameHarness::kFrame;
  EXPECT_NEAR(*at30, 0.3, frame + 1e-6);
  // The backend answers in the next fixed step; the wait looks every 0.2 s.
  EXPECT_NEAR(*at60, 0.3 + 0.2 + 0.3, 2 * frame);
  EXPECT_NEAR(*at100, *at60 + 0.4, frame + 1e-6);
  // Progress reaches 0.9 three frames into the load; activation waits 0.5 s from there.
  EXPECT_GE(activated, *at100 + 3 * frame + 0.5 - 1e-6);
  EXPECT_LE(activated, *at100 + 7 * frame + 0.5);

  // The whole log is compared, so a step that is added, dropped or moved fails here. The profile
  // is loaded before the steps that check its contents, and the notice comes last.
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "BackendManager.Initialize", "UserManager.Load", "PetManager.Load", "DictionaryManager.Load",
                       "UserManager.CreateSectionInformations", "UserManager.CheckTycoonUpgradeData",
                       "UserManager.CheckStoryIntegrity", "AchievementManager.CheckAllAchievements",
                       "AnalyticsManager.StartFirebase", "TopInfoBar.Initialize",
                       "EnergyTimer.Initialize", "PetActionEnergyTimer.Initialize",
                       "TreatDispenserTimer.Initialize", "BackendManager.SetMyInformation",
                       "KRVMManager.ShowInterstitial"}));
  EXPECT_EQ(NoticesAsked(), (std::vector<std::string>{KRVMSetting::getLocationKeyFromName("Announcement - default")}));
  EXPECT_TRUE(StaticSetting::IsOpenAnnouncement);
  EXPECT_TRUE(TopInfoBar::Instance()->initialized);
  // The energy timer listens to the loaded profile: a spend sets it ticking.
  UserManager::UseGamePlayCurrency(1, nullptr);
  EXPECT_TRUE(EnergyTimer::Instance()->IsRunning());
  EXPECT_FALSE(QuillbitGameManager::IsApplicationStart) << "the lobby took the title";
}

TEST_F(StartUpRoad, AnEarlierOfferStopsTheOfferButTheDateStampIsStillRenewed) {
  SecondRunSettings();
  engine::CheckedPrefs::SetInt("IsLocalAlarm", 0);  // notifications off
  // Ten days before the test's date of 2 March. The old stamp must be replaced even though no
  // popup is shown.
  engine::Prefs::SetString("OfferAlarm", "20260220");
  game.LoadScene(0);
  ASSERT_TRUE(RunUntilScene(2, 5));
  EXPECT_EQ(Message(), nullptr);
  EXPECT_EQ(engine::Prefs::GetString("OfferAlarm"), "20260302");
}

TEST_F(StartUpRoad, ServerClockBehindGivesTheGap) {
  SecondRunSettings();
  const auto device = sdk::BackendTime::Parse("2026-03-02T09:00:00Z");
  // The service clock counts in milliseconds and the gap in seconds: 120000 ms behind reads as
  // 120. The gap is device time minus server time, so it is positive when the server lags.
  BackendConnection::Service()->Clock().Set(*device - 120000);
  game.LoadScene(0);
  ASSERT_TRUE(RunUntilScene(3, 10));
  EXPECT_EQ(BackendManager::Instance()->TimeGap, 120);
}

TEST_F(StartUpRoad, OutdatedVersionStopsAtTheUpdatePopup) {
  SecondRunSettings();
  engine::Application::version = "1.4";
  BackendConnection::Service()->SetLatestVersion("1.5");
  game.LoadScene(0);
  ASSERT_TRUE(RunUntilScene(2, 5));
  // Far longer than a normal load, to show that the popup really holds the road at 30% and that no
  // timeout lets it pass.
  game.RunFor(20);
  EXPECT_EQ(Scene(), 2);
  EXPECT_EQ(*game.Text("LoadingManager/Text_Percent"), "30%");
  ASSERT_NE(Message(), nullptr);
  EXPECT_EQ(*game.Text("Popup_Message/Text_Description"), Localization::Get("UI_NeedUpdate"));
  game.Press(Message(), "Yes");
  // Yes opens the store page and asks the application to quit. The house must not open afterwards,
  // even if the game keeps running for a while.
  game.Steps(2);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  ASSERT_FALSE(engine::Application::OpenedUrls().empty());
  EXPECT_NE(engine::Application::OpenedUrls().back().find("com.quillbit.house"), std::string::npos);
  game.RunFor(5);
  EXPECT_NE(Scene(), 3);
}

TEST_F(StartUpRoad, MaintenanceShowsItsPopupThenStartsOnLocalData) {
  SecondRunSettings();
  BackendConnection::Service()->SetServerStatus(2);
  game.LoadScene(0);
  ASSERT_TRUE(RunUntilScene(2, 5));
  game.RunFor(3);
  ASSERT_NE(Message(), nullptr);
  EXPECT_EQ(*game.Text("Popup_Message/Text_Description"), Localization::Get("UI_ServerMaintenance"));
  EXPECT_EQ(Scene(), 2);
  // Unlike the update popup, this one does not end the game: after Yes the load goes on to the
  // house, with no login made.
  game.Press(Message(), "Yes");
  ASSERT_TRUE(RunUntilScene(3, 5));
  EXPECT_EQ(BackendManager::Instance()->loginState, BackendManager::LoginState::None);
}

TEST_F(StartUpRoad, OfflineStartGoesOnWithLocalData) {
  SecondRunSettings();
  // Both are set before the first scene loads: the device reports no network, and the social SDK's
  // init is scripted to fail in the same way. The profile must still be loaded while the backend
  // client stays unstarted.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  sdk::SocialSdk::Script().Push("init", sdk::ScriptedOutcome::NoNetwork());
  game.LoadScene(0);
  ASSERT_TRUE(RunUntilScene(3, 10));
  EXPECT_NE(UserManager::user, nullptr);
  EXPECT_FALSE(BackendManager::Instance()->IsClientStarted());
  EXPECT_TRUE(game.Logged("Failed to Initialize"));
}

TEST_F(StartUpRoad, TheSeededLiveEventIsDownloadedAtStartUp) {
  SecondRunSettings();
  // Seeding comes before the first scene, so the data is there when the start-up asks for it. The
  // result is asserted because a failed load would otherwise show up only as a missing event.
  ASSERT_TRUE(sdk::BackendSeed::LoadFile(*BackendConnection::Service(),
                                         std::string(QUILLBIT_RESOURCES_DIR) + "/backend/seed.json")
                  .isSuccess);
  game.LoadScene(0);
  ASSERT_TRUE(RunUntilScene(3, 10));
  // The event is read a little after the house opens, which leaves time for the download to be
  // answered.
  game.RunFor(0.2);
  const auto& event = BackendManager::Instance()->liveOpsData;
  ASSERT_TRUE(event.has_value());
  // Five days from the day the service was seeded, at 00.
  EXPECT_EQ(event->StartDate, engine::DateTime(2026, 3, 2, 0, 0, 0));
  EXPECT_EQ(event->EndDate, engine::DateTime(2026, 3, 7, 0, 0, 0));
  // The size is asserted first because the next line indexes the third level. The levels follow
  // one another, so the third lies two above the first.
  ASSERT_EQ(event->Day1.Levels.size(), 3u);
  EXPECT_EQ(event->Day1.Levels[2].StageSubIndex, event->Day1.Levels[0].StageSubIndex + 2);
  EXPECT_EQ(event->Day1.Reward, (LiveOpsRewardData{LiveOpsRewardType::NormalReward, 0, 100}));
}

TEST(StartUpRoadAlone, LoadingWithoutABackendManagerGoesOnOffline) {
  // This test stands outside the fixture, so it closes the backend connection itself and registers
  // an empty house scene for the loader to go to.
  BackendConnection::Close();
  test::GameHarness game({false});
  engine::SceneManager::Register(3, "House", [] {});
  // Held through a Ref because the scene change destroys the manager: the Ref then reads as false,
  // where a plain pointer would be left dangling.
  engine::Ref<LoadingManager> manager(engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>());
  ASSERT_EQ(BackendManager::Instance(), nullptr);
  EXPECT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 5));
  EXPECT_FALSE(manager);
  // The profile is static and outlives the harness, so without a fixture it has to be dropped by
  // hand.
  UserManager::user.reset();
}

TEST_F(StartUpRoad, PauseBelowTheLimitShortensTheWaitAndAtTheLimitRestartsSoftly) {
  SecondRunSettings();
  engine::Prefs::SetInt("firstAppOpen", 1);
  game.LoadScene(0);
  ASSERT_TRUE(RunUntilScene(3, 10));
  ASSERT_EQ(NoticesAsked().size(), 1u);
  // A wait of 1000 s, less the 299 s spent in the pause, leaves 701. One second more in the
  // background, 300, is the limit at which the game restarts instead.
  TimeWaitManager::Instance()->Initialize(1000);
  game.Step();
  game.Pause(299);
  EXPECT_EQ(TimeWaitManager::Instance()->timeChecker, 701);
  EXPECT_EQ(Scene(), 3);

  auto countManagers = [] {
    return std::vector<std::size_t>{
        engine::CountObjectsOfType<ResolutionController>(true), engine::CountObjectsOfType<BackendManager>(true),
        engine::CountObjectsOfType<TimeWaitManager>(true),      engine::CountObjectsOfType<BGMManager>(true),
        engine::CountObjectsOfType<TopInfoBar>(true),           engine::CountObjectsOfType<EnergyTimer>(true),
        engine::CountObjectsOfType<PetActionEnergyTimer>(true), engine::CountObjectsOfType<TreatDispenserTimer>(true),
        engine::CountObjectsOfType<AnalyticsManager>(true),     engine::CountObjectsOfType<KRVMManager>(true),
        engine::CountObjectsOfType<Mng_Encryption>(true),       engine::CountObjectsOfType<GPGSManager>(true),
        engine::CountObjectsOfType<GameLoadingManager>(true),   engine::CountObjectsOfType<OlvaroCrashReporter>(true)};
  };
  // One entry for each of the 14 types counted above. A type added to that list needs this number
  // raised as well, or the comparison fails.
  const std::vector<std::size_t> one(14, 1);
  EXPECT_EQ(countManagers(), one);
  // Two rounds, so that a manager left over or created twice by a restart shows up in the counts,
  // also when it only happens from the second one on. The static values are made dirty before each
  // pause so that their reset can be seen.
  for (int restart = 0; restart < 2; ++restart) {
    StaticSetting::GamePlayCount = 4;
    StaticSetting::EnteredGameType = TycoonGameType::SeafoodGame;
    game.Pause(300);
    ASSERT_TRUE(RunUntilScene(0, 1)) << restart;
    EXPECT_EQ(StaticSetting::GamePlayCount, 0);
    EXPECT_EQ(StaticSetting::EnteredGameType, TycoonGameType::None);
    // The way back to the house fits in 10 s because consent, offer and cartoon are already behind
    // this player.
    ASSERT_TRUE(RunUntilScene(3, 10)) << restart;
    game.Step();
    EXPECT_EQ(countManagers(), one) << restart;
    EXPECT_EQ(NoticesAsked().size(), 1u) << "no notice after a soft restart";
  }
  // The backend manager kept its object; every resume measured the device clock's lead again.
  EXPECT_EQ(BackendManager::Instance()->TimeGap, 299 + 300 + 300);
}

}  // namespace
