#pragma once
// One reward of a rank board: a reward kind and its amount.
#include "profile/RewardType.h"

struct RankReward {
  RewardType Type{};
  int Count = 0;

  RankReward() = default;
  RankReward(RewardType type, int count) : Type(type), Count(count) {}
};
