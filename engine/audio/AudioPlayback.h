#pragma once
// What joins the engine's voices to a sound device: the sound files by clip path and the mixer the
// device pulls from. The audio step hands it the voices once a frame; without one (headless runs,
// tests) the voices only keep time and the recorder.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"

namespace engine {

class AudioVoice;

class AudioPlayback {
 public:
  AudioPlayback(std::filesystem::path soundFolder, int deviceRate) : bank_(std::move(soundFolder)), mixer_(deviceRate) {}

  // The voices that play or wait paused, as the mixer should sound them.
  void Sync(const std::vector<std::shared_ptr<AudioVoice>>& voices);

  AudioMixer& mixer() { return mixer_; }
  SoundBank& bank() { return bank_; }

 private:
  SoundBank bank_;
  AudioMixer mixer_;
  std::vector<MixVoice> frame_;
};

}  // namespace engine
