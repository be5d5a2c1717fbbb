/*
 * Pairs a reward kind with its amount, equal when both match; the default is 0 of Currency_Cash.
 */
#pragma once
// One slot of the roulette wheel.
#include "profile/RewardType.h"

struct RouletteItemInfo {
  constexpr RouletteItemInfo() = default;
  constexpr RouletteItemInfo(RewardType rewardType_, int amount_) : rewardType(rewardType_), amount(amount_) {}
  RewardType rewardType = RewardType::Currency_Cash;
  int amount = 0;
  bool operator==(const RouletteItemInfo&) const = default;
};
