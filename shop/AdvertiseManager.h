#pragma once
// The door to the rewarded-video ad service. First version: offline it says to check the internet;
// online no video is ever ready yet, so nothing plays and the reward never runs.
#include <functional>
#include <string>

#include "engine/Component.h"

class AdvertiseManager : public engine::Component {
 public:
  static AdvertiseManager* Instance();

  void ShowRewardVideo(std::function<void()> getReward, const std::string& placementName);

 private:
  static engine::Ref<AdvertiseManager> cache_;
};
