// Sound files (16-bit PCM WAV, Ogg Vorbis): any bytes give a sound or a clear refusal, and a sound that
// decodes mixes, looped and at an odd pitch, without reading past its samples.
#include <fstream>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundData.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "tests/support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const testing_support::TempFolder folder;
  for (const char* name : {"fuzz.wav", "fuzz.ogg"}) {
    const auto file = folder.Path() / name;
    std::ofstream(file, std::ios::binary) << fuzz::Bytes(data, size);
    std::string error;
    const auto sound = engine::SoundData::Decode(file, error);
    if (!sound) {
      fuzz::Check(!error.empty(), "a refused file says why");
      continue;
    }
    fuzz::Check(sound->channels == 1 || sound->channels == 2, "mono or stereo");
    fuzz::Check(sound->rate > 0, "a rate");
    fuzz::Check(sound->samples.size() % static_cast<std::size_t>(sound->channels) == 0, "whole frames");
    engine::AudioMixer mixer(44100);
    engine::MixVoice voice;
    voice.id = 1;
    voice.sound = sound;
    voice.pitch = 1.37f;
    voice.loop = true;
    mixer.Submit({voice});
    std::vector<float> out(2 * 300);
    mixer.Mix(out.data(), 300);
    mixer.Submit({});
    mixer.Mix(out.data(), 300);
  }
  return 0;
}
