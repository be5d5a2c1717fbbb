/*
 * Runs one rewarded video at a time, from the request to the payment. ShowRewardVideo stores the
 * reward action, clears the flags, mutes the music and starts the video; a rewarded event then
 * only sets IsSucceedToShowVideo, and the ended or closed event that follows pays through
 * WatchedVideo. The service's callbacks pass through OnMain, so the flags and stored actions are
 * touched by the event handlers on the main thread alone. CheckVideo stands apart, holding a
 * single callback until a video becomes available.
 */
#include "shop/AdvertiseManager.h"

#include <map>

#include "backend/BackendManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "platform/AnalyticsManager.h"
#include "sdk/ads/RewardedVideoService.h"
#include "shell/BGMManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"

namespace {

constexpr const char* kAdUnit = "REWARDED_VIDEO";

// Reward names by placement, only for the analytics names.
std::string RewardName(const std::string& placement) {
  static const std::map<std::string, std::string> names = {
      {"heart", "heart"},       {"energy", "energy"},     {"store_candy", "candy"}, {"popup_gem", "jewel"},
      {"double_coin", "gold"},  {"store_gem", "jewel"},   {"retry", "revive"},
  };
  const auto it = names.find(placement);
  return it == names.end() ? std::string() : it->second;
}

// The reward part is left out when there is no name for it: "store_gem" gives
// "Ads:store_gem:jewel:Shown", while an unlisted placement gives just the placement and the event.
std::string DesignName(const std::string& placement, const std::string& rewardName, const char* what) {
  return rewardName.empty() ? engine::Format("Ads:{0}:{1}", placement, what)
                            : engine::Format("Ads:{0}:{1}:{2}", placement, rewardName, what);
}

// The service calls from its own thread; the work waits for the main thread, and finds the manager
// there (none, when it is gone by then).
template <typename F>
void OnMain(F work) {
  // The work is moved into the posted function because the service's call may have returned before
  // it runs.
  engine::MainThread::Post([work = std::move(work)] {
    if (AdvertiseManager* ads = AdvertiseManager::Instance()) work(*ads);
  });
}

}  // namespace

engine::Ref<AdvertiseManager> AdvertiseManager::cache_;

AdvertiseManager* AdvertiseManager::Instance() { return engine::CachedInstance(cache_); }

void AdvertiseManager::Awake() {
  const auto text = engine::Resources::LoadText("Settings/Ads");
  const auto settings = text ? engine::json::Parse(*text, "Settings/Ads") : std::nullopt;
  // Missing or unreadable settings leave both keys unchanged. This has to happen before Start,
  // which hands the Android key to the service.
  if (settings) {
    IOS_APP_KEY = engine::json::GetString(*settings, "IOS_APP_KEY");
    ANDROID_APP_KEY = engine::json::GetString(*settings, "ANDROID_APP_KEY");
  }
}

void AdvertiseManager::Start() {
  sdk::ads::RewardedVideoService& service = sdk::ads::RewardedVideoService::Get();
  service.ShouldTrackNetworkState(true);
  service.Init(ANDROID_APP_KEY, kAdUnit);
  sdk::ads::RewardedVideoListener listener;
  listener.opened = [] { OnMain([](AdvertiseManager& ads) { ads.RewardedVideoAdOpenedEvent(); }); };
  listener.closed = [] { OnMain([](AdvertiseManager& ads) { ads.RewardedVideoAdClosedEvent(); }); };
  listener.availabilityChanged = [](bool available) {
    OnMain([available](AdvertiseManager& ads) { ads.RewardedVideoAvailabilityChangedEvent(available); });
  };
  listener.started = [] { OnMain([](AdvertiseManager& ads) { ads.RewardedVideoAdStartedEvent(); }); };
  listener.ended = [] { OnMain([](AdvertiseManager& ads) { ads.RewardedVideoAdEndedEvent(); }); };
  // The placement is captured by value, since the reference may no longer be valid when the main
  // thread gets to it.
  listener.rewarded = [](const std::string& placement) {
    OnMain([placement](AdvertiseManager& ads) { ads.RewardedVideoAdRewardedEvent(placement); });
  };
  listener.showFailed = [](const std::string& error) {
    OnMain([error](AdvertiseManager& ads) { ads.RewardedVideoAdShowFailedEvent(error); });
  };
  service.SetListener(std::move(listener));
}

void AdvertiseManager::OnApplicationPause(bool paused) { sdk::ads::RewardedVideoService::Get().OnApplicationPause(paused); }

bool AdvertiseManager::IsReadyToRewardAd() const { return sdk::ads::RewardedVideoService::Get().IsRewardedVideoAvailable(); }

void AdvertiseManager::ShowRewardVideo(std::function<void()> _GetReward, const std::string& placementName) {
  if (!BackendManager::IsConnectedInternet()) {
    // 50 in front of the camera, over whatever asked for the video.
    const engine::Camera* camera = engine::Camera::main();
    const float z = (camera ? camera->transform()->position().z : 0.0f) + 50;
    PopupAdministrator::CreateYesNoPopup("", Localization::Get("UI_CheckInternet"), Localization::Get("UI_Yes"),
                                         Localization::Get("UI_No"), {0, 0, z}, nullptr, true, false);
    return;
  }
  // Both refusals return before any member changes, so they leave the previous video's action and
  // flags alone, and the new action is dropped without being called.
  if (!IsReadyToRewardAd()) return;
  // A rewarded flag left from the last video would let this one pay on closing without a reward,
  // and a leftover received flag would block its payment.
  IsSucceedToShowVideo = false;
  IsReceivedReward = false;
  GetReward = std::move(_GetReward);
  CurrentPlacementName.clear();
  eventRewardName.clear();
  // Without analytics or a placement name eventRewardName stays empty, and the later Watched event
  // then leaves out its reward part.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance(); analytics && !placementName.empty()) {
    analytics->LogEvent("watch_ads", "ads_type", placementName);
    eventRewardName = RewardName(placementName);
    analytics->LogEvent(engine::Format("watch_ads_{0}", placementName));
    analytics->GA_DesignEvent(DesignName(placementName, eventRewardName, "Shown"));
  }
  if (BGMManager* music = BGMManager::Instance()) music->OnOffToBGM(true);
  // Set even when there is no music manager; UnmuteMusic looks for one again when the video is
  // over.
  musicMuted_ = true;
  CurrentPlacementName = placementName;
  sdk::ads::RewardedVideoService::Get().ShowRewardedVideo(placementName);
}

void AdvertiseManager::CheckVideo(std::function<void()> callback) {
  if (IsReadyToRewardAd()) {
    if (callback) callback();
    return;
  }
  CheckVideoDelegate = std::move(callback);
}

// Reached from both the ended and the closed event. The flag is set before the reward action runs,
// so the second event, or a call made from within the action, finds it set and pays nothing.
void AdvertiseManager::WatchedVideo() {
  if (IsReceivedReward) return;
  IsReceivedReward = true;
  UnmuteMusic();
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->GA_DesignEvent(DesignName(CurrentPlacementName, eventRewardName, "Watched"));
  if (GetReward) GetReward();
}

// Acts once per muting, so an ended event followed by a closed one turns the music back on a
// single time.
void AdvertiseManager::UnmuteMusic() {
  if (!musicMuted_) return;
  musicMuted_ = false;
  if (BGMManager* music = BGMManager::Instance()) music->OnOffToBGM(false);
}

void AdvertiseManager::RewardedVideoAdClosedEvent() {
  if (IsSucceedToShowVideo) {
    WatchedVideo();
    return;
  }
  // Closed before any reward: the music comes back, and nothing is paid (a late reward and ended
  // event can still pay).
  UnmuteMusic();
}

void AdvertiseManager::RewardedVideoAvailabilityChangedEvent(bool available) {
  if (!available || !CheckVideoDelegate) return;
  // The callback is taken out of the member before it runs, so it can call CheckVideo again and
  // have its new request kept. The explicit null is needed because a moved-from std::function has
  // no guaranteed state.
  auto callback = std::move(CheckVideoDelegate);
  CheckVideoDelegate = nullptr;
  callback();
}

// If the video ends before the rewarded event arrives, nothing happens here and the closed event
// can still pay.
void AdvertiseManager::RewardedVideoAdEndedEvent() {
  if (IsSucceedToShowVideo) WatchedVideo();
}

void AdvertiseManager::RewardedVideoAdRewardedEvent(const std::string&) { IsSucceedToShowVideo = true; }

// Only the music is restored. The reward action stays stored but isn't run, and the next video
// shown replaces it.
void AdvertiseManager::RewardedVideoAdShowFailedEvent(const std::string& error) {
  engine::Log::Warning("Rewarded video failed to show: " + error);
  UnmuteMusic();
}
