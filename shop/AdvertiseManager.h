#pragma once
// Rewarded videos.
//
// First version: whether a video is ready and whether the player watches it to its reward are set
// by whoever drives the game (tests), since there is no ads service yet; every request is recorded
// with its placement. The offline notice is the real one.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

class AdvertiseManager : public engine::Component {
 public:
  static AdvertiseManager* Instance();

  // A rewarded video is ready to show.
  bool IsReadyToRewardAd() const { return videoReady; }
  // Offline: the "check your internet" notice and nothing else. With a video ready it is shown under
  // the placement name and `getReward` runs once the reward is earned.
  void ShowRewardVideo(std::function<void()> getReward, const std::string& placementName);

  bool videoReady = false;
  // Whether a shown video is watched to its reward.
  bool watchToReward = true;
  // Placements of the videos shown, in order.
  std::vector<std::string> shownPlacements;

 private:
  static engine::Ref<AdvertiseManager> cache_;
};
