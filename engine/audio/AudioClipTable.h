#pragma once
// Clip lengths from resources/Meta/Audio.json:
//   {"defaultLength": 1.0, "clips": {"Sounds/click_common": 0.35, ...}}
// A path not listed is logged once and gets defaultLength (1.0 s when the file does not say).
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/OnceLog.h"

namespace engine {

class AudioClipTable {
 public:
  static constexpr const char* kPath = "Meta/Audio";
  static constexpr float kDefaultLength = 1.0f;

  // Reads the table file (once per engine, on the first clip asked for).
  void Load();
  bool Has(std::string_view path) const;
  float Length(std::string_view path);
  float defaultLength() const { return defaultLength_; }

 private:
  std::unordered_map<std::string, float> lengths_;
  float defaultLength_ = kDefaultLength;
  OnceLog unknown_;
};

}  // namespace engine
