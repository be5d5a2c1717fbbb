#pragma once
// The reward of one mission or of a mark of the daily accumulation.
#include "profile/RewardType.h"

struct MissionRewardType {
  constexpr MissionRewardType() = default;
  constexpr MissionRewardType(RewardType rewardType_, int amount_) : rewardType(rewardType_), amount(amount_) {}
  RewardType rewardType = RewardType::Currency_Cash;
  int amount = 0;
  bool operator==(const MissionRewardType&) const = default;
};
