#pragma once
// One day tile of the daily reward board.
#include "profile/RewardType.h"

struct DailyRewardItemType {
  constexpr DailyRewardItemType() = default;
  constexpr DailyRewardItemType(RewardType rewardType_, int amount_) : rewardType(rewardType_), amount(amount_) {}
  RewardType rewardType = RewardType::Currency_Cash;
  int amount = 0;
  bool operator==(const DailyRewardItemType&) const = default;
};
