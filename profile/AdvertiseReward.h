/*
 * Pairs a reward type with its count; without arguments it is Currency_Cash with a count of 0.
 */
#pragma once
// One tier of a video-reward ladder.
#include "profile/RewardType.h"

struct AdvertiseReward {
  constexpr AdvertiseReward() = default;
  constexpr AdvertiseReward(RewardType type, int count) : Type(type), Count(count) {}
  RewardType Type = RewardType::Currency_Cash;
  int Count = 0;
  bool operator==(const AdvertiseReward&) const = default;
};
