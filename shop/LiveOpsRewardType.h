#pragma once
// What a live-ops day pays: a furniture skin (val1 the furniture type, val2 the skin index) or an
// ordinary reward (val1 the reward type, val2 the amount; for a pet, its kind).
enum class LiveOpsRewardType : int {
  Furniture = 0,
  NormalReward = 1,
};
