#pragma once
// One mission-complete banner waiting to be shown: the mission family and the mission's number.
#include "story/MissionType.h"

struct MissionBannerDataStruct {
  MissionType type = MissionType::Daily;
  int index = 0;

  bool operator==(const MissionBannerDataStruct&) const = default;
};
