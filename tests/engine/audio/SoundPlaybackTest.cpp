// Sound files read back as the generator writes them, the bank that finds them by clip path, and the
// audio step handing the engine's voices to a device's mixer: what the game plays, stops, pauses and
// mutes is what the mixer sounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundData.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::SoundData;

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}
void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// A 16-bit PCM WAV with an extra chunk before the data, as some writers put one.
void WriteWav(const std::filesystem::path& file, int channels, int rate, const std::vector<std::int16_t>& samples,
              std::uint16_t bits = 16) {
  std::string fmt, body;
  Put16(fmt, 1);
  Put16(fmt, static_cast<std::uint16_t>(channels));
  Put32(fmt, static_cast<std::uint32_t>(rate));
  Put32(fmt, static_cast<std::uint32_t>(rate * channels * 2));
  Put16(fmt, static_cast<std::uint16_t>(channels * 2));
  Put16(fmt, bits);
  body += "fmt ";
  Put32(body, static_cast<std::uint32_t>(fmt.size()));
  body += fmt;
  body += "LIST";
  Put32(body, 3);
  body += "abc";
  body.push_back('\0');  // odd chunks are padded
  body += "data";
  Put32(body, static_cast<std::uint32_t>(samples.size() * 2));
  for (auto s : samples) Put16(body, static_cast<std::uint16_t>(s));
  std::string file_bytes = "RIFF";
  Put32(file_bytes, static_cast<std::uint32_t>(body.size() + 4));
  file_bytes += "WAVE" + body;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << file_bytes;
}

TEST(SoundData, ReadsMonoAndStereoWavAndRefusesWhatItCannotPlay) {
  testing_support::TempFolder folder;
  WriteWav(folder.Path() / "mono.wav", 1, 44100, {1, -2, 3});
  WriteWav(folder.Path() / "stereo.wav", 2, 22050, {1, 2, 3, 4});
  WriteWav(folder.Path() / "eight.wav", 1, 44100, {1, 2}, 8);
  std::ofstream(folder.Path() / "text.wav") << "not a sound";
  std::ofstream(folder.Path() / "text.ogg") << "not a sound either";
  std::string error;
  const auto mono = SoundData::Decode(folder.Path() / "mono.wav", error);
  ASSERT_TRUE(mono) << error;
  EXPECT_EQ(mono->rate, 44100);
  EXPECT_EQ(mono->channels, 1);
  EXPECT_EQ(mono->samples, (std::vector<std::int16_t>{1, -2, 3}));
  const auto stereo = SoundData::Decode(folder.Path() / "stereo.wav", error);
  ASSERT_TRUE(stereo) << error;
  EXPECT_EQ(stereo->frames(), 2u);
  EXPECT_DOUBLE_EQ(stereo->seconds(), 2.0 / 22050);
  for (const char* bad : {"eight.wav", "text.wav", "text.ogg", "missing.wav", "mono.mp3"}) {
    error.clear();
    EXPECT_FALSE(SoundData::Decode(folder.Path() / bad, error)) << bad;
    EXPECT_NE(error.find(bad), std::string::npos) << error;
  }
}

struct PlaybackFixture : ::testing::Test {
  testing_support::TempFolder folder;
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  std::shared_ptr<engine::AudioPlayback> playback;
  engine::AudioSource* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();

  void SetUp() override {
    // click_common is 0.25 s in the table; its file here is a second of a steady level at 1 kHz.
    WriteWav(folder.Path() / "Sounds/click_common.wav", 1, 1000, std::vector<std::int16_t>(1000, 16384));
    playback = std::make_shared<engine::AudioPlayback>(folder.Path(), 1000);
    engine::AudioSystem::Current().SetPlayback(playback);
  }
  void TearDown() override { engine::AudioSystem::Current().SetPlayback(nullptr); }

  // The left channel's level over the next `frames` device frames.
  float Level(std::size_t frames = 300) {
    std::vector<float> out(frames * 2);
    playback->mixer().Mix(out.data(), frames);
    return out[2 * (frames - 1)];
  }
};

TEST_F(PlaybackFixture, TheMixerSoundsWhatTheGamePlaysAtItsVolumeUntilItStopsOrGoes) {
  source->SetClip("Sounds/click_common");
  source->SetVolume(0.5f);
  source->Play();
  harness.Step(0.02f);
  EXPECT_FLOAT_EQ(Level(), 0.25f);
  source->SetMute(true);
  harness.Step(0.02f);
  EXPECT_FLOAT_EQ(Level(), 0.0f);
  source->SetMute(false);
  source->Pause();
  harness.Step(0.02f);
  EXPECT_FLOAT_EQ(Level(), 0.0f);
  source->UnPause();
  harness.Step(0.02f);
  EXPECT_FLOAT_EQ(Level(), 0.25f);
  source->Stop();
  harness.Step(0.02f);
  EXPECT_FLOAT_EQ(Level(), 0.0f);
  EXPECT_EQ(playback->mixer().sounding(), 0u);

  // An object destroyed (as a scene change does) takes its sound with it.
  source->Play();
  harness.Step(0.02f);
  EXPECT_EQ(playback->mixer().sounding(), 1u);
  engine::Destroy(source->gameObject());
  harness.Step(0.02f);
  harness.Step(0.02f);
  EXPECT_FLOAT_EQ(Level(), 0.0f);
  EXPECT_EQ(playback->mixer().sounding(), 0u);
}

TEST_F(PlaybackFixture, OneShotsAndClipsWithoutAFileAndTheRecorderStaysAsHeadless) {
  engine::AudioSystem::PlayOneShot("Sounds/click_common", 1.0f);
  engine::AudioSystem::PlayOneShot("Sounds/click_tap", 1.0f);  // no file here: silent, logged once
  engine::AudioSystem::PlayOneShot("Sounds/click_tap", 1.0f);
  harness.Step(0.02f);
  EXPECT_EQ(playback->mixer().sounding(), 1u);
  EXPECT_FLOAT_EQ(Level(), 0.5f);
  EXPECT_TRUE(harness.Logged("no sound file for Sounds/click_tap"));
  EXPECT_EQ(engine::AudioSystem::Recorder().Count(engine::AudioRecord::Kind::Play), 3u);
  // The bank keeps the short sound decoded: the same data for the next shot.
  EXPECT_EQ(playback->bank().Get("Sounds/click_common"), playback->bank().Get("Sounds/click_common"));
}

}  // namespace
