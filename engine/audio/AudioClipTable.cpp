/*
 * Looks up clip lengths in seconds from a metadata file, with one default for the paths it does
 * not list.
 */
#include "engine/audio/AudioClipTable.h"

#include "engine/MetadataFile.h"

namespace engine {

void AudioClipTable::Load() {
  // Resets first, so a missing file leaves an empty table with the built-in default.
  lengths_.clear();
  defaultLength_ = kDefaultLength;
  const auto file = MetadataFile::Load(kPath);
  if (!file) return;
  const double fallback = json::GetDouble(*file, "defaultLength", kDefaultLength);
  // The default must be above 0, whereas a listed clip may have length 0.
  defaultLength_ = fallback > 0 ? static_cast<float>(fallback) : kDefaultLength;
  const Json& clips = json::Get(*file, "clips");
  if (!clips.is_object()) return;
  for (const auto& [path, length] : clips.items()) {
    const double seconds = json::ToDouble(length, -1);
    if (seconds >= 0) lengths_[path] = static_cast<float>(seconds);
    else Log::Warning("resources/Meta/Audio.json: bad length for " + path + "; using the default");
  }
}

bool AudioClipTable::Has(std::string_view path) const { return lengths_.count(std::string(path)) > 0; }

float AudioClipTable::Length(std::string_view path) {
  if (auto it = lengths_.find(std::string(path)); it != lengths_.end()) return it->second;
  // An unlisted path is not added to the table, so Has stays false for it.
  unknown_.Warn(path, "audio clip not in resources/Meta/Audio.json: " + std::string(path) + "; using " +
                          std::to_string(defaultLength_) + " s");
  return defaultLength_;
}

}  // namespace engine
