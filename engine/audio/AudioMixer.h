#pragma once
// Mixes the voices that play into the device's stereo float buffer. The main thread hands over what
// should sound once a frame (Submit); the device's thread pulls samples (Mix). Each voice keeps its
// own play position here, sample-exact, and jumps only when its cue changes (played again, seeked).
// Loudness changes ramp across a buffer and a voice that goes away fades out, so nothing clicks.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/SoundData.h"

namespace engine {

struct MixVoice {
  std::uint64_t id = 0;
  SoundDataPtr sound;
  float gain = 1;  // volume, 0 when muted
  float pitch = 1;
  bool loop = false;
  bool paused = false;
  std::uint32_t cue = 0;
  double cueSeconds = 0;  // where the voice starts (or jumps to) when its cue is new
};

class AudioMixer {
 public:
  explicit AudioMixer(int rate) : rate_(rate) {}

  int rate() const { return rate_; }
  // What should sound now; voices missing from the list fade out. Main thread.
  void Submit(const std::vector<MixVoice>& voices);
  // `frames` stereo frames into `out` (interleaved left, right). Device thread.
  void Mix(float* out, std::size_t frames);
  // Voices still sounding or fading, for tests and the benchmark.
  std::size_t sounding() const;

 private:
  struct Playing {
    MixVoice voice;
    double position = 0;  // in the sound's frames
    float gain = 0;       // as last mixed
    bool leaving = false;
    bool finished = false;
  };
  void MixOne(Playing& playing, float* out, std::size_t frames);

  const int rate_;
  mutable std::mutex mutex_;
  std::vector<Playing> playing_;
  // Sounds dropped by the device thread, released on the main thread (a music track is megabytes).
  std::vector<SoundDataPtr> retired_;
};

}  // namespace engine
