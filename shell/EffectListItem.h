#pragma once
// One reward of a reward list: its kind and count.
#include "profile/RewardType.h"

struct EffectListItem {
  EffectListItem() = default;
  EffectListItem(RewardType type_, int count_) : type(type_), count(count_) {}

  RewardType type = RewardType::Currency_Cash;
  int count = 0;

  bool operator==(const EffectListItem&) const = default;
};
