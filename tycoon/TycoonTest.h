#pragma once
// The developer object for playing a tycoon scene without a profile: a level per station.
//
// First version: the levels it is given; its panel arrives with the developer harness.
#include <map>

#include "engine/Component.h"
#include "tycoon/TycoonObjectType.h"

class TycoonTest : public engine::Component {
 public:
  static TycoonTest* Instance();
  // 0 for a station it does not list.
  int GetLevel(TycoonObjectType type) const;

  std::map<TycoonObjectType, int> levels;
};
