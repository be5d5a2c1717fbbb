#pragma once
// Warns once per key (an unknown clip, skin or trigger name is reported the first time only).
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/Log.h"

namespace engine {

class OnceLog {
 public:
  // True (and one warning) the first time `key` is seen.
  bool Warn(std::string_view key, std::string_view message) {
    if (!seen_.emplace(key).second) return false;
    Log::Warning(message);
    return true;
  }

 private:
  std::unordered_set<std::string> seen_;
};

}  // namespace engine
