#pragma once
// One daily mission counted since the last reset.
#include <functional>

#include "story/MissionType.h"

struct DailyMisson {
  DailyMissionType type = DailyMissionType::GamePlay;
  int count = 0;
  bool IsReceiveReward = false;
  bool IsShowCompleteBanner = false;

  bool IsClear() const;
  void Add(int n) { count += n; }
  void Replace(int n) { count = n; }
  void SetBanner(bool state) { IsShowCompleteBanner = state; }
  // Takes the reward when clear, whether or not it was taken before; the callback hears whether.
  void Receive(const std::function<void(bool)>& callback);

  bool operator==(const DailyMisson&) const = default;
};
