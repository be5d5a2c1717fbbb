#pragma once
// The family of a server-tunable constant.
enum class ChartVariableType : int {
  TycoonUpgrade = 0,
  ProductPrice = 1,
  PetPrice = 2,
  FurniturePrice = 3,
  Reward = 4,
  Rank = 5,
  DefaultRankReward = 6,
};
