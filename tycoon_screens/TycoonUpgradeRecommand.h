#pragma once
// A station and the level advised for it.
#include "tycoon/TycoonObjectType.h"

class TycoonUpgradeRecommand {
 public:
  TycoonUpgradeRecommand() = default;
  TycoonUpgradeRecommand(TycoonObjectType type_, int level_) : type(type_), level(level_) {}

  TycoonObjectType type = TycoonObjectType::None;
  int level = 0;
};
