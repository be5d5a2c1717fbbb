#pragma once
// The reward of one live-ops day.
#include "shop/LiveOpsRewardType.h"

struct LiveOpsRewardData {
  LiveOpsRewardType type = LiveOpsRewardType::NormalReward;
  int val1 = 0;
  int val2 = 0;

  bool operator==(const LiveOpsRewardData&) const = default;
};
