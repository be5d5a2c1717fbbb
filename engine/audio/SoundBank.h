#pragma once
// The decoded sounds of a folder, by clip path: "Sounds/click_common" is <folder>/Sounds/click_common.wav
// (or .ogg). Short sounds stay decoded once read; long ones (music) only while something plays them.
// A clip without a readable file is logged once and gives null, so the game plays on silently.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/OnceLog.h"
#include "engine/audio/SoundData.h"

namespace engine {

class SoundBank {
 public:
  // Sounds longer than this are not kept once nothing plays them.
  static constexpr double kKeepSeconds = 10.0;

  explicit SoundBank(std::filesystem::path folder) : folder_(std::move(folder)) {}

  SoundDataPtr Get(std::string_view clipPath);
  const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::unordered_map<std::string, SoundDataPtr> kept_;
  std::unordered_map<std::string, std::weak_ptr<const SoundData>> playing_;
  OnceLog failures_;
};

}  // namespace engine
