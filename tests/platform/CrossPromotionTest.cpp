// The cross-promotion kit and its manager against the library stand-in, whose callbacks come from
// a thread of its own.
#include <gtest/gtest.h>

#include <thread>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "platform/KRVMAgent.h"
#include "platform/KRVMClient.h"
#include "platform/KRVMManager.h"
#include "platform/KRVMSetting.h"
#include "sdk/crosspromo/PromoLibrary.h"
#include "sdk/native/JavaWorld.h"
#include "shell/LoadingManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"

namespace {

using sdk::native::JavaArg;

sdk::crosspromo::PromoLibrary& Library() { return sdk::crosspromo::PromoLibrary::Get(); }
sdk::native::JavaWorld& World() { return sdk::native::JavaWorld::Get(); }
const std::string kNotice = "Announcement - default";
const std::string kShared = "Default Shared";

// Starts each test with a kit that has finished its init, so later callbacks are not confused with
// that of the start.
class CrossPromotion : public ::testing::Test {
 protected:
  CrossPromotion() {
    manager = engine::GameObject::Create("KRVMManager")->AddComponent<KRVMManager>();
    // The order is needed: this frame starts the kit, Flush lets the library's thread answer, and
    // the next frame delivers the answer.
    game.Step();  // the manager starts the kit
    Library().Flush();
    game.Step();  // the init result arrives
  }
  std::string Key(const std::string& name) { return KRVMSetting::getLocationKeyFromName(name); }
  // Counts the end callback's runs and whether each ran on the main thread.
  std::function<void()> Counter() {
    return [this] {
      ++ends;
      // The &= makes one run on a wrong thread stick, even if later runs are on the right one.
      onMain &= std::this_thread::get_id() == mainThread;
    };
  }

  test::GameHarness game;
  KRVMManager* manager = nullptr;
  int ends = 0;
  bool onMain = true;
  // Taken while the fixture is built, which happens on the thread that also steps the game.
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(CrossPromotion, TheSettingsMapLocationNamesToKeys) {
  EXPECT_EQ(KRVMSetting::InterstitialsLocationList(),
            (std::vector<std::string>{"placeholder-announcement-key", "placeholder-shared-key"}));
  EXPECT_EQ(Key(kShared), "placeholder-shared-key");
  game.ClearLogs();
  // Names are matched with their case, and an unknown one gives an empty key and a log line
  // instead of a failure.
  EXPECT_EQ(Key("default shared"), "");
  EXPECT_TRUE(game.Logged("Location Name is not define: default shared"));
}

TEST_F(CrossPromotion, StartingHandsTheSettingsOverInOrderAndReportsTheInitResult) {
  std::vector<std::string> methods;
  // Other Java classes may be called during the start, so only calls to the promo class count for
  // the order.
  for (const auto& call : World().Calls())
    if (call.className == sdk::crosspromo::kPromoClass) methods.push_back(call.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"setAutoCacheMoreGameOnStartOnly", "setInterstitialLocationList",
                                               "setScreenOrientation", "initialize", "setMoreGameAnimationType",
                                               "setInterstitialAnimationType", "connect"}));
  // at(0) throws if the call was not made, which fails the test cleanly instead of reading past
  // the end.
  const auto orientation = World().CallsTo("setScreenOrientation").at(0);
  EXPECT_EQ(orientation.args, (std::vector<JavaArg>{false, true})) << "landscape only";
  const auto init = World().CallsTo("initialize").at(0);
  EXPECT_EQ(std::get<std::string>(init.args.at(1)), "placeholder-game-id");
  EXPECT_EQ(std::get<bool>(init.args.at(3)), false);
  EXPECT_TRUE(game.Logged("Init Result: True"));
  EXPECT_TRUE(Library().IsConnected());
}

TEST_F(CrossPromotion, AFailedInitReportsFalseOnceAndALaterDoneRunsNothing) {
  World().Script().Push("KRVMromo.connect", sdk::ScriptedOutcome::ErrorStatus("", "", "no network"));
  game.ClearLogs();
  // One number tells both the result and the count: exactly one failure gives 1, a success would
  // add 100, and a second failure would give 2.
  KRVMAgent::Instance().connect([this](bool ok) { ends += ok ? 100 : 1; });
  Library().Flush();
  EXPECT_EQ(ends, 0) << "the answer waits for the main thread";
  game.Step();
  EXPECT_EQ(ends, 1);
  // The library reporting success after all finds no pending init.
  auto& client = dynamic_cast<KRVMClient&>(KRVMAgent::Instance().client());
  // Invoked from another thread because that is how the library reports. The init callback was
  // used up by the failure, so this late success must find nothing to run.
  std::thread([&] { client.Invoke("onInitDone", {}); }).join();
  game.Step();
  EXPECT_EQ(ends, 1);
}

TEST_F(CrossPromotion, NothingCachedEndsBeforeReturningAndAnEmptyCallbackDoesNothing) {
  manager->ShowInterstitial(kNotice, Counter());
  // Neither Flush nor Step comes before this check, so the callback must have run inside
  // ShowInterstitial. A caller that waits for the end is not left hanging.
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(World().CallsTo("showInterstitial").empty()) << "nothing ready, nothing asked";
  manager->ShowMoreGames(nullptr);
  manager->ShowMoreGames(Counter());
  // Two and not three: the null callback was passed over, and the counted one ran at once.
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(World().CallsTo("showMoreGames").empty());
}

TEST_F(CrossPromotion, ACachedNoticeEndsOnceOnTheMainThreadInTheFrameAfterTheClose) {
  Library().SetInterstitialCached(Key(kNotice), true);
  manager->ShowInterstitial(kNotice, Counter());
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(Library().IsShowing());
  game.Steps(5);
  EXPECT_EQ(ends, 0) << "shown until the player closes it";

  Library().PlayerClosesInterstitial();
  // After this the report is known to have arrived, so the zero below shows that it is waiting for
  // a frame, not that it is late.
  Library().Flush();  // the library's thread has reported the close
  EXPECT_EQ(ends, 0);
  game.Step();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(onMain);

  // A second close report, with nothing pending, runs nothing.
  auto& client = dynamic_cast<KRVMClient&>(KRVMAgent::Instance().client());
  // Reports the same location again; the pending callback was cleared when it ran, so the count
  // stays at 1.
  std::thread([&] { client.Invoke("onInterstitialClosed", {Key(kNotice)}); }).join();
  game.Steps(2);
  EXPECT_EQ(ends, 1);
}

TEST_F(CrossPromotion, TheMoreGamesWallEndsWhenClosedAndARefusedShowEndsAtOnce) {
  Library().SetMoreGamesCached(true);
  manager->ShowMoreGames(Counter());
  EXPECT_EQ(ends, 0);
  Library().PlayerClosesMoreGames();
  Library().Flush();
  game.Step();
  EXPECT_EQ(ends, 1);

  Library().SetInterstitialCached(Key(kShared), true);
  // The location is cached, so the show really is asked for and the library itself turns it down,
  // unlike the case with nothing cached.
  World().Script().Push("KRVMromo.showInterstitial", sdk::ScriptedOutcome::ErrorStatus(""));
  manager->ShowInterstitial(kShared, Counter());
  EXPECT_EQ(ends, 2) << "refused: ends before returning";
  EXPECT_FALSE(Library().IsShowing());
}

TEST_F(CrossPromotion, ALostCloseNeverEndsAndALateOneEndsWhenItComes) {
  Library().SetInterstitialCached(Key(kNotice), true);
  // Holds the close report back: the first Flush and frame bring nothing, the second Flush lets it
  // through. The pending callback has to survive the wait in between.
  World().Script().Push("KRVMromo.onInterstitialClosed", sdk::ScriptedOutcome::Late(2));
  manager->ShowInterstitial(kNotice, Counter());
  Library().PlayerClosesInterstitial();
  Library().Flush();
  game.Step();
  EXPECT_EQ(ends, 0);
  Library().Flush();
  game.Step();
  EXPECT_EQ(ends, 1);
}

TEST_F(CrossPromotion, ListenerLinesOnlyWhileDebugLogging) {
  auto& client = dynamic_cast<KRVMClient&>(KRVMAgent::Instance().client());
  ASSERT_FALSE(client.isDebugLog());
  game.ClearLogs();
  // Starts out uncached, so the readiness checked further down can only come from the request that
  // follows.
  Library().SetInterstitialCached(Key(kNotice), false);
  KRVMAgent::Instance().cacheInterstitial(kNotice);
  // Placed between the two requests so that only the second one, for the shared location, fails.
  World().Script().Push("KRVMromo.cacheInterstitial", sdk::ScriptedOutcome::ErrorStatus("", "", "no fill"));
  KRVMAgent::Instance().cacheInterstitial(kShared);
  Library().Flush();
  // One success and one failure were reported, yet with debug logging off neither may write a
  // line.
  EXPECT_TRUE(game.Logs().empty());
  EXPECT_TRUE(KRVMAgent::Instance().isInterstitialReady(kNotice)) << "cached by the request";
  EXPECT_FALSE(KRVMAgent::Instance().isInterstitialReady(kShared)) << "caching failed";

  // Passing true switches debug logging on. The two locations then swap roles, so the lines
  // expected below cannot be explained by the earlier requests.
  client.initialize("id", true);
  KRVMAgent::Instance().cacheInterstitial(kShared);
  World().Script().Push("KRVMromo.cacheInterstitial", sdk::ScriptedOutcome::ErrorStatus("", "", "no fill"));
  KRVMAgent::Instance().cacheInterstitial(kNotice);
  // No frame follows: listener lines are written as the report arrives and do not wait for the
  // main thread.
  Library().Flush();
  EXPECT_TRUE(game.Logged("onInterstitialCachedReady: placeholder-shared-key"));
  EXPECT_TRUE(game.Logged("onInterstitialCachedError=> Location: placeholder-announcement-key, message: no fill"));
}

TEST_F(CrossPromotion, ConsentIsPassedOnAndTheDialogAnswersOnTheMainThread) {
  manager->SetConsent(true);
  EXPECT_TRUE(Library().ConsentGiven());
  EXPECT_TRUE(KRVMAgent::Instance().isConsentGiven());
  // The opposite of the consent just given, so a dialog that merely repeated the stored value
  // would be caught.
  Library().SetConsentAnswer(false);
  // Being optional, it tells "not answered yet" from "answered no"; the first check wants it empty
  // and the last wants it to hold false.
  std::optional<bool> answer;
  KRVMAgent::Instance().showConsent("https://example.invalid/privacy", [&](bool given) { answer = given; });
  Library().Flush();
  EXPECT_FALSE(answer);
  game.Step();
  EXPECT_EQ(answer, false);
}

TEST_F(CrossPromotion, AnEmptyLocationListIsAnErrorLineAndSentAnyway) {
  game.ClearLogs();
  KRVMAgent::Instance().client().setInterstitialLocationList({});
  EXPECT_TRUE(game.Logged("Please set at least 1 location for the interstitials"));
  const auto calls = World().CallsTo("setInterstitialLocationList");
  ASSERT_FALSE(calls.empty());
  // The start of the kit has already sent one list, so the empty one is the last call, not the
  // first.
  EXPECT_EQ(calls.back().args, (std::vector<JavaArg>{std::vector<std::string>{}}));
}

TEST(CrossPromotionRoad, TheSecondRunsLoadingSceneWaitsOnACachedNoticeAndGoesOnWhenItCloses) {
  test::BeginStartUpRoad();
  {
    test::GameHarness game;
    test::ReturningPlayerSettings();
    engine::Prefs::SetInt("firstAppOpen", 1);
    // Cached before the scene loads, as the loading scene only waits when there is a notice to
    // show.
    Library().SetInterstitialCached("placeholder-announcement-key", true);
    game.LoadScene(0);
    ASSERT_TRUE(game.RunUntil([] { return Library().IsShowing(); }, 10));
    EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 2);
    game.RunFor(5);
    // Still scene 2 after RunFor(5), so it is the open notice that holds the loading and not a
    // short delay.
    EXPECT_EQ(engine::SceneManager::GetActiveSceneBuildIndex(), 2) << "waits while the notice shows";
    Library().PlayerClosesInterstitial();
    Library().Flush();
    EXPECT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 3));
  }
  test::EndStartUpRoad();
}

}  // namespace
