#pragma once
// The decoded sounds of a folder, by clip path: "Sounds/click_common" is <folder>/Sounds/click_common.wav
// (or .ogg). Effects (WAV) are read at once and stay decoded. Music (Ogg Vorbis) is decoded on a thread
// of its own, since a long track takes a good part of a second, and is kept only while something plays
// it: until it is ready Get gives null and the voice starts when it is. A clip without a readable file
// is logged once and gives null, so the game plays on silently.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/OnceLog.h"
#include "engine/audio/SoundData.h"

namespace engine {

class SoundBank {
 public:
  explicit SoundBank(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The sound, or null while it is still being decoded or when it has no readable file.
  SoundDataPtr Get(std::string_view clipPath);
  const std::filesystem::path& folder() const { return folder_; }

 private:
  struct Decoded {
    SoundDataPtr sound;
    std::string error;
  };

  std::filesystem::path folder_;
  std::unordered_map<std::string, SoundDataPtr> kept_;
  std::unordered_map<std::string, std::weak_ptr<const SoundData>> playing_;
  std::unordered_map<std::string, std::future<Decoded>> decoding_;
  std::unordered_set<std::string> unreadable_;  // asked for every frame; looked for once
  OnceLog failures_;
};

}  // namespace engine
