// The sound device's callback: one buffer (1,024 stereo frames at 44.1 kHz, 23 ms of sound) mixed from
// 16 voices: music (stereo) and effects (mono), at several pitches, some changing volume. The target
// is under 1 ms, so the device never starves while the game draws.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

constexpr int kRate = 44100;
constexpr std::size_t kFrames = 1024;

std::shared_ptr<const engine::SoundData> Tone(double seconds, int channels, double hz) {
  auto sound = std::make_shared<engine::SoundData>();
  sound->rate = kRate;
  sound->channels = channels;
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  sound->samples.resize(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      sound->samples[i * channels + c] = static_cast<std::int16_t>(8000 * std::sin(6.2831853 * hz * i / kRate));
  return sound;
}

void BM_MixerCallback(benchmark::State& state) {
  const auto voices = static_cast<int>(state.range(0));
  engine::AudioMixer mixer(kRate);
  const auto music = Tone(60, 2, 220), effect = Tone(30, 1, 880);
  std::vector<engine::MixVoice> list;
  for (int i = 0; i < voices; ++i) {
    engine::MixVoice voice;
    voice.id = static_cast<std::uint64_t>(i + 1);
    voice.sound = i % 4 == 0 ? music : effect;
    voice.loop = true;  // the effects too, so all of them sound for the whole run
    voice.gain = 0.05f + 0.05f * static_cast<float>(i % 3);
    voice.pitch = 0.8f + 0.1f * static_cast<float>(i % 5);  // resampled, as pitch changes are
    list.push_back(voice);
  }
  mixer.Submit(list);
  std::vector<float> out(kFrames * 2);
  std::size_t round = 0;
  for (auto _ : state) {
    // Every other buffer one voice's volume moves, so the ramps are measured too.
    if (++round % 2 == 0) {
      state.PauseTiming();
      list[round % list.size()].gain = 0.02f * static_cast<float>(round % 7);
      mixer.Submit(list);
      state.ResumeTiming();
    }
    mixer.Mix(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["voices"] = static_cast<double>(mixer.sounding());
}
BENCHMARK(BM_MixerCallback)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
