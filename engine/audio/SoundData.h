#pragma once
// A decoded sound: 16-bit samples, interleaved when stereo, at the file's own rate. Read from the
// files the sound generator writes: PCM WAV (effects) and Ogg Vorbis (music).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SoundData {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }

  // The file decoded by its extension (.wav or .ogg); null with `error` set when it cannot be read.
  static std::shared_ptr<const SoundData> Decode(const std::filesystem::path& file, std::string& error);
  static std::shared_ptr<const SoundData> DecodeWav(const std::filesystem::path& file, std::string& error);
  static std::shared_ptr<const SoundData> DecodeOgg(const std::filesystem::path& file, std::string& error);
};

using SoundDataPtr = std::shared_ptr<const SoundData>;

}  // namespace engine
