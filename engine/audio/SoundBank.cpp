#include "engine/audio/SoundBank.h"

#include <system_error>

namespace engine {

SoundDataPtr SoundBank::Get(std::string_view clipPath) {
  const std::string key(clipPath);
  if (auto it = kept_.find(key); it != kept_.end()) return it->second;
  if (auto it = playing_.find(key); it != playing_.end())
    if (auto sound = it->second.lock()) return sound;
  std::string error = "no sound file for " + key + " under " + folder_.string();
  for (const char* extension : {".wav", ".ogg"}) {
    const auto file = folder_ / (key + extension);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) continue;
    if (auto sound = SoundData::Decode(file, error)) {
      if (sound->seconds() <= kKeepSeconds) kept_[key] = sound;
      else playing_[key] = sound;
      return sound;
    }
    break;
  }
  failures_.Warn(key, "audio: " + error);
  return nullptr;
}

}  // namespace engine
