/*
 * Finds a clip's sound without holding up the caller for music. Get tries the kept effects, the
 * music still in use and the running decodes before it looks for a file.
 */
#include "engine/audio/SoundBank.h"

#include <chrono>
#include <system_error>

namespace engine {

SoundDataPtr SoundBank::Get(std::string_view clipPath) {
  const std::string key(clipPath);
  if (auto it = kept_.find(key); it != kept_.end()) return it->second;
  if (auto it = playing_.find(key); it != playing_.end())
    if (auto sound = it->second.lock()) return sound;
  if (auto it = decoding_.find(key); it != decoding_.end()) {
    // A zero wait only polls; calling get on an unfinished decode would block.
    if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    Decoded decoded = it->second.get();
    decoding_.erase(it);
    if (!decoded.sound) {
      unreadable_.insert(key);
      failures_.Warn(key, "audio: " + decoded.error);
      return nullptr;
    }
    // The map holds music weakly, so the caller's pointer keeps it alive; once the last is gone,
    // the next Get decodes it anew.
    playing_[key] = decoded.sound;
    return decoded.sound;
  }
  if (unreadable_.count(key)) return nullptr;
  std::error_code missing;
  if (const auto music = folder_ / (key + ".ogg"); std::filesystem::is_regular_file(music, missing)) {
    // The path is captured by copy because the thread outlives this call.
    decoding_.emplace(key, std::async(std::launch::async, [music] {
                        Decoded decoded;
                        decoded.sound = SoundData::Decode(music, decoded.error);
                        return decoded;
                      }));
    return nullptr;
  }
  std::string error = "no sound file for " + key + " under " + folder_.string();
  if (const auto effect = folder_ / (key + ".wav"); std::filesystem::is_regular_file(effect, missing)) {
    if (auto sound = SoundData::Decode(effect, error)) {
      kept_[key] = sound;
      return sound;
    }
  }
  unreadable_.insert(key);
  failures_.Warn(key, "audio: " + error);
  return nullptr;
}

}  // namespace engine
