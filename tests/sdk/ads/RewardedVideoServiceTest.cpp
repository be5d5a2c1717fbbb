// The rewarded-video stand-in: what it raises, from its own thread, for each scripted show and for
// the network and load states.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "sdk/ads/RewardedVideoService.h"

namespace {

using sdk::ScriptedOutcome;
using sdk::ads::RewardedVideoService;
using Lines = std::vector<std::string>;

// Collects the service's events as lines of text in the order they arrive, so a test can compare a
// whole show with one list. Tests follow one pattern: act on the service, then call Take for what
// was raised since the last Take.
class RewardedVideoServiceTest : public ::testing::Test {
 protected:
  // The service is one object shared by the tests, and the network state is global too, so both
  // are put back before and after each test. The listener's lambdas hold this fixture, which the
  // service outlives.
  void SetUp() override {
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    service.Reset();
    sdk::ads::RewardedVideoListener listener;
    listener.opened = [this] { Record("opened"); };
    listener.closed = [this] { Record("closed"); };
    listener.availabilityChanged = [this](bool available) { Record(available ? "available" : "unavailable"); };
    listener.started = [this] { Record("started"); };
    listener.ended = [this] { Record("ended"); };
    listener.rewarded = [this](const std::string& placement) { Record("rewarded " + placement); };
    listener.showFailed = [this](const std::string& error) { Record("failed " + error); };
    service.SetListener(std::move(listener));
    service.ShouldTrackNetworkState(true);
  }
  void TearDown() override {
    service.Reset();
    engine::Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  // Runs on the service's thread while the test thread may be reading, hence the lock. The suffix
  // makes an event from the wrong thread differ from the expected text, so each comparison of
  // lines checks the thread as well.
  void Record(const std::string& event) {
    std::lock_guard lock(mutex_);
    // Every event comes from the service's thread, never the caller's.
    events_.push_back(std::this_thread::get_id() == caller_ ? event + " (caller's thread)" : event);
  }
  // Flush has to come before the lock: it lets outstanding events arrive, and Record needs the
  // same mutex to store them. The exchange leaves the list empty for the next step.
  Lines Take() {
    service.Flush();
    std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

  RewardedVideoService& service = RewardedVideoService::Get();
  std::mutex mutex_;
  Lines events_;
  // Taken when the fixture is built, which happens on the thread that runs the test.
  std::thread::id caller_ = std::this_thread::get_id();
};

TEST_F(RewardedVideoServiceTest, EachScriptedShowRaisesItsEventsThenLoadsTheNextVideo) {
  ASSERT_TRUE(service.Init("key", "REWARDED_VIDEO"));
  // Initialising loads the first video without a further call.
  EXPECT_EQ(Take(), Lines{"available"});
  struct Case {
    const char* name;
    std::optional<ScriptedOutcome> script;
    Lines shown;
  };
  // Each row scripts the next show only; without a script the default order applies. A failed show
  // reports the message, "no fill", and not the status 509.
  const Case cases[] = {
      {"default", std::nullopt, {"opened", "started", "rewarded p", "ended", "closed"}},
      {"closed, then ended", ScriptedOutcome::Answer(sdk::ads::kOrderClosedThenEnded),
       {"opened", "started", "rewarded p", "closed", "ended"}},
      {"rewarded after closed", ScriptedOutcome::Answer(sdk::ads::kOrderRewardedAfterClosed),
       {"opened", "started", "closed", "rewarded p", "ended"}},
      {"closed without reward", ScriptedOutcome::Answer(sdk::ads::kOrderClosedWithoutReward),
       {"opened", "started", "closed"}},
      {"failed to show", ScriptedOutcome::ErrorStatus("509", "no fill"), {"failed no fill"}},
      {"nothing", ScriptedOutcome::Never(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.script) service.Script().Push("show", *c.script);
    // Holds for each round because the Take of the round before has waited for the next video to
    // load.
    ASSERT_TRUE(service.IsRewardedVideoAvailable());
    service.ShowRewardedVideo("p");
    // The video is taken away while it shows; the next one loads after it.
    Lines expected{"unavailable"};
    // The script's events sit between the two changes of availability. For "nothing" that leaves
    // just "unavailable" and "available".
    expected.insert(expected.end(), c.shown.begin(), c.shown.end());
    expected.push_back("available");
    EXPECT_EQ(Take(), expected);
  }
  // Shows that failed or raised nothing are counted too, so six cases give six placements.
  EXPECT_EQ(service.ShownPlacements().size(), std::size(cases));
}

TEST_F(RewardedVideoServiceTest, NoVideoWithoutAKeyOfflineOrWhileOneShows) {
  std::vector<std::string> logged;
  // The listener writes to a local vector and is kept only around the call under test, so the
  // single message counted below comes from Init.
  const int listener = engine::Log::AddListener(
      [&](const std::string& message, const std::string&, engine::LogType) { logged.push_back(message); });
  EXPECT_FALSE(service.Init("", "REWARDED_VIDEO"));
  engine::Log::RemoveListener(listener);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no application key"), std::string::npos);
  EXPECT_FALSE(service.IsInitialized());
  // A show that can't start is answered through the showFailed event, so the caller hears of it
  // even before initialisation.
  service.ShowRewardedVideo("p");
  EXPECT_EQ(Take(), Lines{"failed not initialised"});

  // A failed load leaves no video until one is made available.
  service.Script().Push("load", ScriptedOutcome::ErrorStatus("500"));
  // Init succeeds although the load fails. No event follows, since there was no video before that
  // could become unavailable.
  ASSERT_TRUE(service.Init("key", "REWARDED_VIDEO"));
  EXPECT_EQ(Take(), Lines{});
  EXPECT_FALSE(service.IsRewardedVideoAvailable());
  service.ShowRewardedVideo("p");
  EXPECT_EQ(Take(), Lines{"failed no video loaded"});
  service.SetAvailable(true);
  EXPECT_EQ(Take(), Lines{"available"});

  // Offline the loaded video is not offered nor shown.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  EXPECT_FALSE(service.IsRewardedVideoAvailable());
  service.ShowRewardedVideo("p");
  // Going offline raises no "unavailable" here; the state is looked up when asked. The loaded
  // video is kept, so it is on offer again as soon as a network returns.
  EXPECT_EQ(Take(), Lines{"failed no network"});
  engine::Application::internetReachability = engine::NetworkReachability::ReachableViaCarrierDataNetwork;
  EXPECT_TRUE(service.IsRewardedVideoAvailable());

  // A second show before the first has ended is refused (the first lasts long enough to be sure).
  service.SetShowSeconds(0.5);
  service.ShowRewardedVideo("a");
  service.ShowRewardedVideo("b");
  const Lines events = Take();
  // One "unavailable", five events for show a, the refusal of b, then "available" make eight. The
  // refusal therefore comes after the running show's events and before the next video.
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0], "unavailable");
  EXPECT_EQ(events[6], "failed a video is showing");
  EXPECT_EQ(events[7], "available");
  // A refused show is listed among the placements as well.
  EXPECT_EQ(service.ShownPlacements().back(), "b");

  service.OnApplicationPause(true);
  EXPECT_TRUE(service.IsPaused());
  service.OnApplicationPause(false);
  EXPECT_FALSE(service.IsPaused());
}

}  // namespace
