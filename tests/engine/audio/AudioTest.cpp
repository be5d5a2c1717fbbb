/*
 * Drives the engine's audio API with no device mixer attached and checks timing, recorded calls
 * and fallbacks. A harness advances the game in fixed steps, so a clip's length in seconds turns
 * into an exact frame count. The fixture's tests share one source on a fresh object, while
 * one-shots and loops are started through handles of their own. What happened is then read back
 * from the recorder's list of calls and from the harness's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::AudioRecord;
using engine::AudioSystem;
using Lines = std::vector<std::string>;

constexpr float kDt = 0.05f;

struct AudioFixture : ::testing::Test {
  // Declared before the source because members are initialised in this order: the harness must be
  // up when the speaker object is created.
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  engine::AudioSource* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  // Frames until the source stops, at most `limit`.
  int FramesUntilStopped(int limit = 200) {
    int frames = 0;
    // Returns 0 if nothing is playing. A source that never ends gives `limit`, so a wrong length
    // fails the comparison instead of hanging the run.
    while (source->isPlaying() && frames < limit) {
      harness.Step(kDt);
      ++frames;
    }
    return frames;
  }
};

TEST_F(AudioFixture, PlaybackEndsAfterTheTableLengthMutedOrNotAndScaledByPitchOnly) {
  struct Case {
    const char* path;
    bool mute;
    float pitch;
    float timeScale;
    int frames;
  };
  const Case cases[] = {
      {"Sounds/click_common", false, 1, 1, 5},   // 0.25 s
      {"Sounds/click_common", true, 1, 1, 5},    // sound off: the same timing
      {"Sounds/present_open", false, 2, 1, 12},  // 1.2 s at double speed
      {"Sounds/present_open", false, 1, 0, 24},  // game time frozen, sound goes on
  };
  // The same source serves all cases, so each one sets clip, mute and pitch afresh. Frames are
  // length / pitch / kDt: 1.2 / 2 / 0.05 = 12.
  for (const auto& c : cases) {
    engine::Time::SetTimeScale(c.timeScale);
    source->SetClip(c.path);
    source->SetMute(c.mute);
    source->SetPitch(c.pitch);
    source->Play();
    EXPECT_EQ(FramesUntilStopped(), c.frames) << c.path;
    EXPECT_EQ(source->time(), 0.0f);
  }
  EXPECT_FALSE(harness.Logged("not in resources/Meta/Audio.json"));
}

TEST_F(AudioFixture, RecorderKeepsEveryCallInOrder) {
  auto& recorder = AudioSystem::Recorder();
  source->SetClip("Sounds/BGM/bgm_lobby01");
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  harness.Step(kDt);
  source->Pause();
  source->Pause();  // already paused: nothing new
  source->UnPause();
  source->SetMute(true);
  source->SetMute(false);
  source->Stop();
  source->Stop();  // nothing playing: nothing new
  // Only the calls that change playback appear: setting the clip, loop flag or volume beforehand
  // adds no line, and the Play record carries those values instead.
  EXPECT_EQ(recorder.Lines(), (Lines{"Play Sounds/BGM/bgm_lobby01", "Pause Sounds/BGM/bgm_lobby01",
                                     "UnPause Sounds/BGM/bgm_lobby01", "Mute Sounds/BGM/bgm_lobby01",
                                     "Unmute Sounds/BGM/bgm_lobby01", "Stop Sounds/BGM/bgm_lobby01"}));
  const AudioRecord& play = recorder.records().front();
  EXPECT_EQ(play.volume, 0.5f);
  EXPECT_TRUE(play.loop);
  EXPECT_EQ(recorder.Count(AudioRecord::Kind::Play, "Sounds/BGM/bgm_lobby01"), 1u);
}

TEST_F(AudioFixture, LoopsWrapAndHandlesPauseResumeAndStop) {
  auto loop = AudioSystem::PlayLoop("Sounds/click_tap");  // 0.2 s
  auto shot = AudioSystem::PlayOneShot("Sounds/fireworks", 0.8f);
  harness.Steps(5, kDt);
  EXPECT_TRUE(loop.IsPlaying());
  // Five steps make 0.25 s, which wraps past the 0.2 s length to 0.05.
  EXPECT_NEAR(loop.time(), 0.05f, 1e-4f);
  loop.Pause();
  harness.Steps(3, kDt);
  EXPECT_TRUE(loop.IsPaused());
  EXPECT_NEAR(loop.time(), 0.05f, 1e-4f);
  loop.Resume();
  shot.Stop();  // a one-shot stopped early
  harness.Steps(2, kDt);
  // The three paused steps add nothing: 0.05 + 2 * 0.05 = 0.15.
  EXPECT_NEAR(loop.time(), 0.15f, 1e-4f);
  EXPECT_FALSE(shot.IsPlaying());
  loop.Stop();
  EXPECT_FALSE(loop.IsPlaying());
  // Wrapping round is not an end, and both handles were stopped by hand, hence no End and two
  // Stops.
  EXPECT_EQ(AudioSystem::Recorder().Count(AudioRecord::Kind::End), 0u);
  EXPECT_EQ(AudioSystem::Recorder().Count(AudioRecord::Kind::Stop), 2u);
}

TEST_F(AudioFixture, SeekDisableAndOneShotsOnASource) {
  source->SetClip("Sounds/upgrade_item");  // 1.1 s
  source->SetTime(0.9f);
  source->Play();
  // The seek made before Play is kept: 1.1 - 0.9 leaves 0.2 s, or four steps.
  EXPECT_EQ(FramesUntilStopped(), 4);
  EXPECT_EQ(AudioSystem::Recorder().records().back().kind, AudioRecord::Kind::End);
  source->SetTime(5);  // clamped to the clip
  EXPECT_FLOAT_EQ(source->time(), 1.1f);

  source->Play();
  auto shot = source->PlayOneShot(engine::AudioClip::Load("Sounds/ui_in"));
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(shot.IsPlaying());  // a one-shot has its own voice
  // Seven steps give the one-shot 0.35 s to run out while its source's object is inactive.
  harness.Steps(7, kDt);
  EXPECT_FALSE(shot.IsPlaying());
}

TEST_F(AudioFixture, UnknownAndEmptyPaths) {
  EXPECT_EQ(AudioSystem::ClipLength("Sounds/nope"), 1.0f);
  // Asked twice on purpose: both calls give the default of 1 s, but the log below may mention the
  // path only once.
  EXPECT_EQ(AudioSystem::ClipLength("Sounds/nope"), 1.0f);
  int warnings = 0;
  for (const auto& line : harness.Logs()) warnings += line.text.find("Sounds/nope") != std::string::npos;
  EXPECT_EQ(warnings, 1);

  source->SetClip("");
  EXPECT_EQ(source->clip(), nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(AudioSystem::PlayOneShot(""));
  EXPECT_TRUE(AudioSystem::Recorder().records().empty());
}

TEST(AudioTable, AMalformedFileIsNamedAndDefaultsApply) {
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  const auto root = std::filesystem::temp_directory_path() / "quillbit_audio_table_test";
  std::filesystem::create_directories(root / "Meta");
  // The JSON breaks off after a complete entry, and the expected length is still the default
  // rather than 0.5. The temporary stream closes at the end of this statement, so the file is
  // fully written before the lookup.
  std::ofstream(root / "Meta" / "Audio.json") << "{\"clips\": {\"Sounds/a\": 0.5,";
  engine::Resources::SetRoot(root);
  EXPECT_EQ(AudioSystem::ClipLength("Sounds/a"), 1.0f);
  EXPECT_TRUE(harness.Logged("malformed metadata file resources/Meta/Audio.json"));
  std::filesystem::remove_all(root);
}

}  // namespace
