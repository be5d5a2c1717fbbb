#pragma once
// One daily mission counted since the last reset.
#include "story/MissionType.h"

struct DailyMisson {
  DailyMissionType type = DailyMissionType::GamePlay;
  int count = 0;
  bool IsReceiveReward = false;
  bool IsShowCompleteBanner = false;

  bool operator==(const DailyMisson&) const = default;
};
