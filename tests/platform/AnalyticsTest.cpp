// Reports through the analytics stand-ins: events before the event service is ready are lost,
// game analytics flow regardless, push messages and tokens are handled on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "platform/AppsFlyerObject.h"
#include "platform/ExternalCV.h"
#include "sdk/analytics/EventAnalytics.h"
#include "sdk/analytics/GameAnalytics.h"
#include "sdk/analytics/InstallAttribution.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/AnalyticsLines.h"

namespace platform_test {
namespace {

using sdk::EventAnalytics;
using Lines = std::vector<std::string>;

// Builds on the profile fixture and adds a manager that has already started. The event service is
// still off at that point, and each test turns it on by itself or through ReadyAnalytics.
class AnalyticsTest : public profile_test::ProfileTest {
 protected:
  AnalyticsTest() {
    auto* object = engine::GameObject::Create("AnalyticsManager");
    manager = object->AddComponent<AnalyticsManager>();
    harness_.Step();  // Start: the game analytics service starts with this object
  }
  AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsTest, EventsBeforeTheStartAreLostAndGameAnalyticsFlowRegardless) {
  EXPECT_EQ(sdk::GameAnalytics::Initializations(), Lines{"AnalyticsManager"});
  // This first event is sent before StartFirebase and must be missing from the list below. The
  // design event after it goes to the other service and must be there.
  manager->LogEvent("screenview_main");
  manager->GA_DesignEvent("Loading:LoadStart");
  manager->StartFirebase();
  // The dependency check finishes on another thread, so the test waits for it before asking
  // whether the manager is ready.
  EventAnalytics::WaitForChecks();
  EXPECT_NE(EventAnalytics::LastContinuationThread(), std::this_thread::get_id());
  EXPECT_TRUE(manager->IsInitialize());
  EXPECT_TRUE(EventAnalytics::CollectionEnabled());

  manager->LogEvent("screenview_main");
  manager->LogEvent("level_start", "level_number", 20);
  manager->LogEvent("level_clear", "level_number", std::string("20-1"));
  manager->LogEvent("load_time", "seconds", 1.5f);
  // The parameters are given as b then a, and have to be reported in that order, unsorted.
  manager->LogEvent("purchase", std::vector<std::pair<std::string, std::string>>{{"b", "2"}, {"a", "1"}});
  manager->GA_DesignEvent("Loading:LoadTime", 2.5f);
  manager->GA_ResourceEvent(true, "jewel", 30, "charge", "energy");
  manager->GA_ProgressionEvent(GAProgressionStatus::Complete, AnalyticsCatalog::LevelCode(11, 0));
  // The lines come grouped by service, not by time: "Loading:LoadStart" was sent before the logged
  // events but stands after them.
  EXPECT_EQ(test::AnalyticsLines(),
            (Lines{"LogEvent screenview_main", "LogEvent level_start level_number=20",
                   "LogEvent level_clear level_number=20-1", "LogEvent load_time seconds=1.5",
                   "LogEvent purchase b=2 a=1", "Design Loading:LoadStart", "Design Loading:LoadTime 2.5",
                   "Resource sink jewel 30 charge energy", "Progression complete A0012-1"}));
  // The text lines do not show the type of a number, so it is checked here. Event 1 is
  // level_start, whose int is widened to 64 bits, and event 3 is load_time, whose float becomes a
  // double.
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(EventAnalytics::Events()[1].parameters[0].value));
  EXPECT_TRUE(std::holds_alternative<double>(EventAnalytics::Events()[3].parameters[0].value));
}

TEST_F(AnalyticsTest, AFailedDependencyCheckDropsEveryEventForGood) {
  // The scripted answer must be in place before StartFirebase runs the check that consumes it.
  EventAnalytics::Script().Push("CheckDependencies", sdk::ScriptedOutcome::Answer("unavailable"));
  manager->StartFirebase();
  EventAnalytics::WaitForChecks();
  manager->LogEvent("screenview_lobby");
  manager->GA_DesignEvent("Loading:LoadComplete");
  EXPECT_FALSE(manager->IsInitialize());
  EXPECT_EQ(test::AnalyticsLines(), Lines{"Design Loading:LoadComplete"});
}

TEST_F(AnalyticsTest, AnOpenedPushOpensItsWebAddressOnlyWhileAlarmsAreAllowed) {
  test::ReadyAnalytics(manager);
  // The leading flag says whether the player opened the message. The cases below reuse this data
  // with the flag turned off.
  const sdk::PushMessage message{true, {{"title", "Sale"}, {"url", "https://quillbit.house/sale"}}};
  struct Case {
    const char* name;
    bool alarms;
    sdk::PushMessage message;
    Lines opened;
  };
  // Each refused case breaks one condition: alarms off, not opened, no data, or a scheme that is
  // not a web address. The last case shows that the scheme is compared without regard to case,
  // while the address is passed on unchanged.
  const Case cases[] = {
      {"alarms allowed", true, message, {"https://quillbit.house/sale"}},
      {"alarms off", false, message, {}},
      {"not opened by the player", true, {false, message.data}, {}},
      {"no data", true, {true, {}}, {}},
      {"not a web address", true, {true, {{"url", "file:///data/secret"}}}, {}},
      {"a scheme in capitals", true, {true, {{"url", "HTTPS://quillbit.house/a"}}}, {"HTTPS://quillbit.house/a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Addresses opened by an earlier case must not count for this one.
    engine::Application::ResetForTests();
    UserManager::SetReceiveAlarm(c.alarms);
    // The service raises it on a thread of its own; the game handles it on the next frame.
    std::thread([&] { EventAnalytics::RaiseMessage(c.message); }).join();
    // The raising thread has already been joined, so an empty list here shows that the message was
    // queued and not handled on that thread.
    EXPECT_TRUE(engine::Application::OpenedUrls().empty());
    harness_.Step();
    EXPECT_EQ(engine::Application::OpenedUrls(), c.opened);
  }
  EXPECT_TRUE(harness_.Logged("  title: Sale"));
  EXPECT_TRUE(harness_.Logged("not a web address"));
}

TEST_F(AnalyticsTest, ATokenIsHandledOnTheMainThreadAndNeverWrittenDown) {
  test::ReadyAnalytics(manager);
  auto* backend = BackendManager::FindOrCreate();
  // The backend's log is switched on so that the handling of the token can be seen, and so that a
  // token written to it would be caught.
  backend->ShowLog = true;
  std::thread([] { EventAnalytics::RaiseToken("secret-token-123"); }).join();
  // Nothing may be logged before the next frame, as that would mean the token was handled on the
  // raising thread.
  EXPECT_FALSE(harness_.Logged("SetPushToken"));
  harness_.Step();
  EXPECT_TRUE(harness_.Logged("SetPushToken"));
  EXPECT_FALSE(harness_.Logged("secret-token-123"));
}

TEST(AnalyticsCatalogNames, TheDashboardsNames) {
  // Both numbers count from 0 and are shown from 1, so 11 and 0 give 0012 and 1. The level is
  // padded to at least four digits, and 9999 becomes 10000 with all five kept. The leading letter
  // varies with the level.
  EXPECT_EQ(AnalyticsCatalog::LevelCode(11, 0), "A0012-1");
  EXPECT_EQ(AnalyticsCatalog::LevelCode(238, 2), "C0239-3");
  EXPECT_EQ(AnalyticsCatalog::LevelCode(9999, 5), "C10000-6");
  EXPECT_EQ(AnalyticsCatalog::BoosterBoughtEvent(TycoonItemType::AddCustomer), "purchase_item_addpet");
  // An empty string means that there is no name to report. The same answer covers ids out of
  // range, such as -1, so callers need no range check of their own.
  EXPECT_EQ(AnalyticsCatalog::BoosterBoughtEvent(TycoonItemType::CureOne), "");
  EXPECT_EQ(ExternalCV::AnalyticsTycoonitemId(7), "");
  EXPECT_EQ(ExternalCV::AnalyticsTycoonitemId(-1), "");
  EXPECT_EQ(AnalyticsCatalog::CurrencyName(CurrencyType::Decoration_Left), "");
  EXPECT_EQ(AnalyticsCatalog::CurrencyName(RewardType::Currency_Decoration), "candy");
  EXPECT_EQ(AnalyticsCatalog::CurrencyName(RewardType::pet), "");
  EXPECT_EQ(AnalyticsCatalog::AdRewardName("retry"), "revive");
  EXPECT_EQ(AnalyticsCatalog::AdRewardName("store_lobby"), "");
}

// This test needs no profile, so it builds its own harness instead of using the fixture above.
TEST(AttributionStart, TheKeyFromTheSettingsAndTheReceiverChildAsTarget) {
  test::GameHarness harness(test::GameHarness::Options{false, 12345});
  auto* object = engine::GameObject::Create("AppsFlyerObject");
  auto* attribution = object->AddComponent<AppsFlyerObject>();
  harness.Step();
  // Without this check, two empty keys would compare equal and the next line would prove nothing.
  ASSERT_FALSE(attribution->DEV_KEY.empty());
  EXPECT_EQ(sdk::InstallAttribution::DeveloperKey(), attribution->DEV_KEY);
  ASSERT_EQ(sdk::InstallAttribution::Starts().size(), 1u);
  const std::string target = sdk::InstallAttribution::Starts()[0].callbackObject;
  // The callback target is given as a bare name. Looking it up beneath AppsFlyerObject proves that
  // a child with that name exists to receive the answers.
  EXPECT_NE(engine::GameObject::Find(std::string("AppsFlyerObject/") + target), nullptr);
}

}  // namespace
}  // namespace platform_test
