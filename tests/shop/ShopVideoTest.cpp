// Rewarded videos end to end: the manager over the video service, whose events come from the
// service's own thread and are handled on the next frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "platform/AnalyticsManager.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/BGMManager.h"
#include "shell/Localization.h"
#include "shell/Popup_Message.h"
#include "shell/StaticSetting.h"
#include "shop/AdvertiseManager.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/GameHarness.h"

namespace {

using sdk::ScriptedOutcome;
using Lines = std::vector<std::string>;

// Builds the manager with analytics and music but does not start it, so a test can script the
// first load or add a camera before calling Start.
class ShopVideo : public ::testing::Test {
 protected:
  ShopVideo() {
    test::ReadyAnalytics(engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>());
    music = engine::GameObject::Create("BGMManager")->AddComponent<BGMManager>();
    ads = engine::GameObject::Create("AdvertiseManager")->AddComponent<AdvertiseManager>();
  }
  // The manager starts the service; its first video loads at once in tests.
  void Start() {
    game.Step();
    Deliver();
  }
  // The order matters: the flush brings the service's waiting events in, and the frame after it
  // lets the manager handle them. The other way round they would wait for a later frame.
  void Deliver() {
    service.Flush();
    game.Step();
  }
  bool Muted() const { return music->As_BGM->mute(); }

  // Declared first, so the engine exists before the constructor creates objects in it.
  test::GameHarness game{{false}};
  sdk::ads::RewardedVideoService& service = sdk::ads::RewardedVideoService::Get();
  BGMManager* music = nullptr;
  AdvertiseManager* ads = nullptr;
};

TEST_F(ShopVideo, EveryEventOrderPaysOnceAtMostAndGivesTheMusicBack) {
  Start();
  ASSERT_TRUE(StaticSetting::IsBGM);
  EXPECT_EQ(service.AppKey(), ads->ANDROID_APP_KEY);
  EXPECT_FALSE(service.AppKey().empty());
  EXPECT_TRUE(service.IsTrackingNetwork());
  struct Case {
    const char* name;
    // Without a value nothing is scripted and the service plays its default order.
    std::optional<ScriptedOutcome> script;
    const char* placement;
    int paid;
    Lines analytics;
    bool mutedAfter;
  };
  // A reward that comes after closing is paid only once the ended event follows; without it
  // nothing is paid. The Shown line is logged even when showing fails, Watched only with payment,
  // and the empty placement logs no Shown line. The case without events stays last because nothing
  // gives the music back after it.
  const Case cases[] = {
      {"default order", std::nullopt, "double_coin", 1,
       {"LogEvent watch_ads ads_type=double_coin", "LogEvent watch_ads_double_coin",
        "Design Ads:double_coin:gold:Shown", "Design Ads:double_coin:gold:Watched"},
       false},
      {"closed and ended after the reward", ScriptedOutcome::Answer(sdk::ads::kOrderClosedThenEnded), "store_gem", 1,
       {"LogEvent watch_ads ads_type=store_gem", "LogEvent watch_ads_store_gem", "Design Ads:store_gem:jewel:Shown",
        "Design Ads:store_gem:jewel:Watched"},
       false},
      {"rewarded after closed, then ended", ScriptedOutcome::Answer(sdk::ads::kOrderRewardedAfterClosed), "roulette",
       1, {"LogEvent watch_ads ads_type=roulette", "LogEvent watch_ads_roulette", "Design Ads:roulette:Shown",
           "Design Ads:roulette:Watched"},
       false},
      {"rewarded after closed, no ended", ScriptedOutcome::Answer("opened,started,closed,rewarded"), "retry", 0,
       {"LogEvent watch_ads ads_type=retry", "LogEvent watch_ads_retry", "Design Ads:retry:revive:Shown"}, false},
      {"closed without reward", ScriptedOutcome::Answer(sdk::ads::kOrderClosedWithoutReward), "energy", 0,
       {"LogEvent watch_ads ads_type=energy", "LogEvent watch_ads_energy", "Design Ads:energy:energy:Shown"}, false},
      {"failed to show", ScriptedOutcome::ErrorStatus("509", "no fill"), "heart", 0,
       {"LogEvent watch_ads ads_type=heart", "LogEvent watch_ads_heart", "Design Ads:heart:heart:Shown"}, false},
      {"the empty placement", std::nullopt, "", 1, {"Design Ads::Watched"}, false},
      {"no event at all", ScriptedOutcome::Never(), "treat", 0,
       {"LogEvent watch_ads ads_type=treat", "LogEvent watch_ads_treat", "Design Ads:treat:Shown"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ads->IsReadyToRewardAd());
    // The answer has to be queued before the show call that uses it up; a leftover one would spoil
    // the later case that relies on the default.
    if (c.script) service.Script().Push("show", *c.script);
    test::ClearAnalytics();
    int paid = 0;
    ads->ShowRewardVideo([&paid] { ++paid; }, c.placement);
    // The music is muted by the call itself, before any event has been delivered.
    EXPECT_TRUE(Muted());
    EXPECT_EQ(service.ShownPlacements().back(), c.placement);
    Deliver();
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(test::AnalyticsLines(), c.analytics);
    EXPECT_EQ(Muted(), c.mutedAfter);
    if (c.paid) {
      // A late duplicate of the end events pays nothing more.
      ads->RewardedVideoAdClosedEvent();
      // Calling the handlers directly repeats the end of the video without the service. The
      // payment must already have been used up, so the counter stays at 1.
      ads->RewardedVideoAdEndedEvent();
      EXPECT_EQ(paid, 1);
    }
  }
}

TEST_F(ShopVideo, OfflineTheNoticeShowsAndNoVideoIsAskedFor) {
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  // The notice is placed relative to this camera: -1000 plus 50 gives the -950 checked below.
  camera->transform()->SetPosition({0, 0, -1000});
  Start();
  // Cut off only after Start, when a video has had its chance to load, so the network alone makes
  // the manager not ready.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  EXPECT_FALSE(ads->IsReadyToRewardAd());
  test::ClearAnalytics();
  bool paid = false;
  ads->ShowRewardVideo([&paid] { paid = true; }, "store_candy");
  Deliver();
  auto* notice = game.FindComponent<Popup_Message>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(*game.Text("Popup_Message/Text_Description"), Localization::Get("UI_CheckInternet"));
  EXPECT_FLOAT_EQ(notice->transform()->position().z, -950);
  // The refusal comes before anything else: no show request, no analytics line and no muting.
  EXPECT_TRUE(service.ShownPlacements().empty());
  EXPECT_TRUE(test::AnalyticsLines().empty());
  EXPECT_FALSE(Muted());
  EXPECT_FALSE(paid);
}

TEST_F(ShopVideo, WithNoVideoNothingHappensAndOnlyTheLastWaitingCallbackRuns) {
  // Queued before Start, because starting is what asks for the first video.
  service.Script().Push("load", ScriptedOutcome::Never());
  Start();
  EXPECT_FALSE(ads->IsReadyToRewardAd());
  test::ClearAnalytics();
  bool paid = false;
  ads->ShowRewardVideo([&paid] { paid = true; }, "store_gem");
  Deliver();
  EXPECT_TRUE(service.ShownPlacements().empty());
  EXPECT_TRUE(test::AnalyticsLines().empty());
  // Online but without a video the call is silent; the notice belongs to the offline case only.
  EXPECT_EQ(game.FindComponent<Popup_Message>(), nullptr);
  EXPECT_FALSE(Muted());
  EXPECT_FALSE(paid);

  Lines called;
  // There is room for one waiting callback, so the second replaces the first, which never runs.
  ads->CheckVideo([&called] { called.push_back("first"); });
  ads->CheckVideo([&called] { called.push_back("second"); });
  EXPECT_TRUE(called.empty());
  service.SetAvailable(true);
  Deliver();
  EXPECT_EQ(called, Lines{"second"});
  // Going away and coming back makes a fresh availability change, which would run the callback
  // again if it were still kept.
  service.SetAvailable(false);
  service.SetAvailable(true);
  Deliver();
  EXPECT_EQ(called, Lines{"second"}) << "a callback runs once";
  // With a video available the callback runs inside the call, so no delivery is needed before the
  // check.
  ads->CheckVideo([&called] { called.push_back("at once"); });
  EXPECT_EQ(called, (Lines{"second", "at once"}));
}

}  // namespace
