// The mixer on small made-up sounds at 1000 frames a second: levels, pitch, loops, pauses, cues, and
// the short ramps that keep voices that come and go from clicking.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioMixer;
using engine::MixVoice;
using engine::SoundData;

constexpr int kRate = 1000;
constexpr float kFull = 16384.0f / 32768.0f;  // the level of the test sounds' samples

// A mono sound whose sample i is i + 1 (a ramp, to read the play position from the output), or a
// constant level.
std::shared_ptr<const SoundData> Ramp(int frames) {
  auto sound = std::make_shared<SoundData>();
  sound->rate = kRate;
  sound->channels = 1;
  for (int i = 0; i < frames; ++i) sound->samples.push_back(static_cast<std::int16_t>(i + 1));
  return sound;
}
std::shared_ptr<const SoundData> Level(int frames, int channels = 1) {
  auto sound = std::make_shared<SoundData>();
  sound->rate = kRate;
  sound->channels = channels;
  sound->samples.assign(static_cast<std::size_t>(frames * channels), 16384);
  return sound;
}

struct Mixed {
  std::vector<float> left, right;
  // Index of the first frame from `from` whose left sample is (nearly) silent; size() when none.
  std::size_t SilentFrom(std::size_t from = 0) const {
    for (std::size_t i = from; i < left.size(); ++i)
      if (std::abs(left[i]) < 1e-6f) return i;
    return left.size();
  }
  // The ramp sound's play position (its sample value) at a frame.
  float Position(std::size_t frame) const { return left[frame] * 32768.0f - 1; }
};

Mixed Mix(AudioMixer& mixer, std::size_t frames) {
  std::vector<float> out(frames * 2);
  mixer.Mix(out.data(), frames);
  Mixed mixed;
  for (std::size_t i = 0; i < frames; ++i) {
    mixed.left.push_back(out[2 * i]);
    mixed.right.push_back(out[2 * i + 1]);
  }
  return mixed;
}

MixVoice Voice(std::shared_ptr<const SoundData> sound, float gain = 1, float pitch = 1, bool loop = false) {
  MixVoice voice;
  voice.id = 7;
  voice.sound = std::move(sound);
  voice.gain = gain;
  voice.pitch = pitch;
  voice.loop = loop;
  return voice;
}

TEST(AudioMixer, LevelPitchAndLengthOfOneVoice) {
  struct Case {
    int channels;
    float gain, pitch;
    std::size_t endsAt;
  };
  const Case cases[] = {{1, 1, 1, 1000}, {1, 0.5f, 1, 1000}, {2, 0.25f, 1, 1000}, {1, 1, 2, 500}, {2, 1, 0.5f, 2000}};
  for (const auto& c : cases) {
    AudioMixer mixer(kRate);
    mixer.Submit({Voice(Level(1000, c.channels), c.gain, c.pitch)});
    const Mixed mixed = Mix(mixer, 2500);
    EXPECT_FLOAT_EQ(mixed.left[10], kFull * c.gain) << c.channels << " channels, gain " << c.gain;
    EXPECT_FLOAT_EQ(mixed.right[10], kFull * c.gain);
    // Linear interpolation toward silence makes the very last frame of a slowed sound lower.
    EXPECT_NEAR(static_cast<double>(mixed.SilentFrom()), static_cast<double>(c.endsAt), 1.0) << "pitch " << c.pitch;
    EXPECT_EQ(mixer.sounding(), 0u);
  }
}

TEST(AudioMixer, LoopGoesRoundWithoutAGapOrAJump) {
  AudioMixer mixer(kRate);
  mixer.Submit({Voice(Ramp(400), 1, 1, true)});
  const Mixed mixed = Mix(mixer, 1000);
  EXPECT_EQ(mixed.SilentFrom(), mixed.left.size());
  EXPECT_FLOAT_EQ(mixed.Position(399), 399);
  EXPECT_FLOAT_EQ(mixed.Position(400), 0);
  EXPECT_FLOAT_EQ(mixed.Position(999), 199);
  // Across buffers the position carries on.
  EXPECT_FLOAT_EQ(Mix(mixer, 1).Position(0), 200);
  EXPECT_EQ(mixer.sounding(), 1u);
}

TEST(AudioMixer, PauseAndMuteKeepThePlacePlayingAgainOrACueRestarts) {
  AudioMixer mixer(kRate);
  MixVoice voice = Voice(Ramp(5000));
  mixer.Submit({voice});
  Mix(mixer, 1000);
  voice.paused = true;
  mixer.Submit({voice});
  const Mixed pausing = Mix(mixer, 1000);
  // It fades within the ramp rather than stopping dead, then holds.
  EXPECT_GT(pausing.left[0], 0.0f);
  EXPECT_LT(pausing.SilentFrom(), 300u);
  const float held = static_cast<float>(1000 + pausing.SilentFrom());
  voice.paused = false;
  voice.gain = 0;  // muted: silent, but time goes on
  mixer.Submit({voice});
  Mix(mixer, 500);
  voice.gain = 1;
  mixer.Submit({voice});
  const Mixed resumed = Mix(mixer, 300);
  EXPECT_NEAR(resumed.Position(299), held + 500 + 299, 1);
  // A new cue jumps to its position at once, with no ramp from silence.
  voice.cue = 1;
  voice.cueSeconds = 2.0;
  mixer.Submit({voice});
  EXPECT_FLOAT_EQ(Mix(mixer, 1).Position(0), 2000);
}

TEST(AudioMixer, AVoiceThatGoesFadesOutAndAFinishedOneIsNotPlayedAgain) {
  AudioMixer mixer(kRate);
  mixer.Submit({Voice(Level(5000))});
  Mix(mixer, 100);
  mixer.Submit({});
  const Mixed going = Mix(mixer, 400);
  EXPECT_GT(going.left[0], kFull * 0.99f);
  for (std::size_t i = 1; i < going.left.size(); ++i) EXPECT_LE(going.left[i - 1] - going.left[i], kFull / 200);
  EXPECT_LT(going.SilentFrom(), 300u);
  EXPECT_EQ(mixer.sounding(), 0u);

  // Still asked for after its end (the game's clock runs a hair behind): it stays quiet.
  const MixVoice shot = Voice(Level(100));
  mixer.Submit({shot});
  Mix(mixer, 200);
  mixer.Submit({shot});
  EXPECT_EQ(Mix(mixer, 200).SilentFrom(), 0u);
}

TEST(AudioMixer, SixteenLoudVoicesAreClampedToFullScale) {
  AudioMixer mixer(kRate);
  std::vector<MixVoice> voices;
  for (int i = 0; i < 16; ++i) {
    voices.push_back(Voice(Level(1000, 1 + i % 2)));
    voices.back().id = static_cast<std::uint64_t>(i + 1);
  }
  mixer.Submit(voices);
  EXPECT_EQ(mixer.sounding(), 16u);
  const Mixed mixed = Mix(mixer, 100);
  EXPECT_FLOAT_EQ(mixed.left[50], 1.0f);
  EXPECT_FLOAT_EQ(mixed.right[50], 1.0f);
}

}  // namespace
