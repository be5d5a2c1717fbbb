#pragma once
// The game's one door to the rewarded-video service. A screen asks for a video with the action that
// pays its reward and a placement name; the action runs once, after the service has reported the
// video rewarded and then closed or ended. Analytics are logged around each video and the music is
// muted while it plays. The service's events arrive on its own thread and are handed to the main
// thread before anything here reads them.
#include <functional>
#include <string>

#include "engine/Component.h"

class AdvertiseManager : public engine::Component {
 public:
  static AdvertiseManager* Instance();

  // The service's application keys (Settings/Ads); the Android one is the one used.
  std::string IOS_APP_KEY;
  std::string ANDROID_APP_KEY;

  std::function<void()> GetReward;
  std::function<void()> CheckVideoDelegate;
  bool IsSucceedToShowVideo = false;
  std::string CurrentPlacementName;
  std::string eventRewardName;
  bool IsReceivedReward = false;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  // A rewarded video is available now.
  bool IsReadyToRewardAd() const;
  // Offline: the "check your internet" notice and nothing else; no video available: nothing.
  void ShowRewardVideo(std::function<void()> _GetReward, const std::string& placementName);
  // Runs the callback at once when a video is available, else keeps it (replacing an earlier one)
  // until the service reports one.
  void CheckVideo(std::function<void()> callback);
  // Pays the current video once: unmutes, logs the Watched event, runs the reward action.
  void WatchedVideo();

  // The service's events, on the main thread.
  void RewardedVideoAdOpenedEvent() {}
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent() {}
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const std::string& placement);
  void RewardedVideoAdShowFailedEvent(const std::string& error);

 private:
  // The music was muted for the current video and has not been given back yet.
  bool musicMuted_ = false;
  void UnmuteMusic();
  static engine::Ref<AdvertiseManager> cache_;
};
