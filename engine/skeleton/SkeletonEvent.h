#pragma once
// A named event keyed at a time inside an animation ("start", "move", "end" ...).
#include <string>

namespace engine {

struct SkeletonEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

}  // namespace engine
