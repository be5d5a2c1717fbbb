#pragma once
// One weekly mission counted since the last reset.
#include "story/MissionType.h"

struct WeeklyMission {
  WeeklyMissionType type = WeeklyMissionType::GamePlay;
  int count = 0;
  bool IsReceiveReward = false;
  bool IsShowCompleteBanner = false;

  bool operator==(const WeeklyMission&) const = default;
};
