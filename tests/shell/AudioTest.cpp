/*
 * Checks one-shot and looping sounds, the background music player and a sound fired from an
 * animation, by stepping a game harness through simulated time. Expectations read either the audio
 * source's state or the recorder, which logs the plays that were started. The sound and music
 * switches are static settings backed by stored preferences, and the music player picks them up in
 * its Start. A test that needs a stored value must therefore write it before creating the player.
 * Fades advance on the fixed step, so their tests count fixed steps instead of frames.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "shell/BGMManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/OneShot_Audio.h"
#include "shell/PlayAudioSourceInAnimator.h"
#include "shell/StaticSetting.h"
#include "tests/support/GameHarness.h"
#include "tycoon/TycoonGameManager.h"

namespace {

using Kind = engine::AudioRecord::Kind;

class Audio : public ::testing::Test {
 protected:
  // The Step is needed because Start does not run inside AddComponent; without it the switches
  // would not yet match the stored preferences. Store any preference before calling this.
  BGMManager* MakePlayer() {
    auto* object = engine::GameObject::Create("Persistent");
    auto* player = object->AddComponent<BGMManager>();
    game_.Step();  // Start reads the switches
    return player;
  }
  test::GameHarness game_;
};

TEST_F(Audio, OneShotEndsAfterItsClipAndCallsBackWithSoundOnOrOff) {
  for (bool sound : {true, false}) {
    StaticSetting::IsSOUND = sound;
    // Cleared on both passes, or the play recorded with sound on would be counted again in the
    // pass with sound off.
    engine::AudioSystem::Recorder().Clear();
    int done = 0;
    FrequencyFunction::OneShotAudio("Sounds/popup_open", [&] { ++done; });  // 0.45 s long
    EXPECT_EQ(engine::AudioSystem::Recorder().Count(Kind::Play, "Sounds/popup_open"), sound ? 1u : 0u);
    // The callback falls between 0.8 and 0.9 s, well after the 0.45 s clip has ended, and at the
    // same time whether or not anything was heard.
    game_.RunFor(0.8);
    EXPECT_EQ(done, 0);
    game_.RunFor(0.1);
    EXPECT_EQ(done, 1) << "sound " << sound;
    // One more frame lets the finished sound object be removed before the count.
    game_.Step();
    EXPECT_EQ(engine::CountObjectsOfType<OneShot_Audio>(true), 0u);
  }
}

TEST_F(Audio, MissingClipEndsAtOnceAndLoopsWaitForTheirOwner) {
  int done = 0;
  // With no clip to wait for, the callback runs before OneShotAudio returns, with no frame stepped
  // in between.
  FrequencyFunction::OneShotAudio("", [&] { ++done; });
  EXPECT_EQ(done, 1);

  OneShot_Audio* loop = FrequencyFunction::LoopingAudio("Sounds/click_common", [&] { ++done; });
  ASSERT_NE(loop, nullptr);
  game_.RunFor(5);
  EXPECT_TRUE(loop->IsPlaying());
  EXPECT_EQ(done, 1);
  loop->Pause();
  EXPECT_FALSE(loop->IsPlaying());
  loop->Resume();
  EXPECT_TRUE(loop->IsPlaying());
  // A loop has no end of its own. Its callback waits for Die, which runs it at once: done goes
  // from 1 to 2 without a step.
  loop->Die();
  EXPECT_EQ(done, 2);
}

TEST_F(Audio, SoundObjectsDoNotOutliveTheirScene) {
  for (int i = 0; i < 3; ++i) FrequencyFunction::OneShotAudio("Sounds/BGM/bgm_lobby01");
  EXPECT_EQ(engine::CountObjectsOfType<OneShot_Audio>(), 3u);
  game_.LoadScene(3);
  EXPECT_EQ(engine::CountObjectsOfType<OneShot_Audio>(true), 0u);
}

TEST_F(Audio, SwitchesAreStoredAsOneOrZero) {
  engine::Prefs::SetInt("BGM", 0);
  BGMManager* player = MakePlayer();
  EXPECT_FALSE(StaticSetting::IsBGM);
  EXPECT_TRUE(StaticSetting::IsSOUND);
  int calls = 0;
  // The first argument picks the switch, true for music and false for sound. The call flips the
  // stored value and does not set it: BGM goes from 0 to 1, SOUND from on to 0 and then back to 1.
  player->SoundOnOff(true, [&] { ++calls; });
  EXPECT_TRUE(StaticSetting::IsBGM);
  EXPECT_EQ(engine::Prefs::GetInt("BGM", -1), 1);
  player->SoundOnOff(false, [&] { ++calls; });
  EXPECT_FALSE(StaticSetting::IsSOUND);
  EXPECT_EQ(engine::Prefs::GetInt("SOUND", -1), 0);
  // An empty callback is accepted, which is why calls stays at 2 after three flips.
  player->SoundOnOff(false, {});
  EXPECT_EQ(engine::Prefs::GetInt("SOUND", -1), 1);
  EXPECT_EQ(calls, 2);
}

TEST_F(Audio, MusicOffKeepsTheTrackLoadedAndMutedUntilSwitchedOn) {
  engine::Prefs::SetInt("BGM", 0);
  BGMManager* player = MakePlayer();
  player->Play("Sounds/BGM/bgm_lobby01", 1, 1);
  ASSERT_TRUE(player->As_BGM->clip());
  EXPECT_TRUE(player->As_BGM->mute());
  EXPECT_FALSE(player->As_BGM->isPlaying());
  player->SoundOnOff(true, {});
  EXPECT_TRUE(player->As_BGM->isPlaying());
  EXPECT_FALSE(player->As_BGM->mute());
  EXPECT_EQ(player->As_BGM->clip()->path, "Sounds/BGM/bgm_lobby01");
  // Flipping music off again stops playback but keeps the clip, so switching it on later has a
  // track to resume with.
  player->SoundOnOff(true, {});
  EXPECT_FALSE(player->As_BGM->isPlaying());
  EXPECT_TRUE(player->As_BGM->clip());

  // PlaySmooth with music off loads the new track, mutes and runs no fade.
  player->PlaySmooth("Sounds/BGM/bgm_upgrade", 1, 1);
  EXPECT_EQ(player->As_BGM->clip()->path, "Sounds/BGM/bgm_upgrade");
  EXPECT_TRUE(player->As_BGM->mute());
  EXPECT_FALSE(player->As_BGM->isPlaying());
  EXPECT_EQ(player->RunningRoutineCount(), 0u);
}

TEST_F(Audio, PlaySmoothFadesDownThenUpOnTheFixedStep) {
  BGMManager* player = MakePlayer();
  player->Play("Sounds/BGM/bgm_lobby01", 1, 1);
  // The 1.0 is the whole fade time, split into 0.5 s down and 0.5 s up, and 0.8 is the volume to
  // end on. With a 0.02 s fixed step, each half takes 25 steps.
  player->PlaySmooth("Sounds/BGM/bgm_upgrade", 1.0f, 0.8f);
  // Down to 0 over 0.5 s: 0.1 s in, the volume reads 0.8.
  for (int i = 0; i < 5; ++i) game_.StepFixed();
  EXPECT_NEAR(player->As_BGM->volume(), 0.8f, 1e-3);
  EXPECT_EQ(player->As_BGM->clip()->path, "Sounds/BGM/bgm_lobby01");
  for (int i = 0; i < 20; ++i) game_.StepFixed();
  // At 0.5 s the fade ends at exactly 0 and the track changes, starting at 0.
  EXPECT_EQ(player->As_BGM->clip()->path, "Sounds/BGM/bgm_upgrade");
  EXPECT_EQ(player->As_BGM->volume(), 0.0f);
  EXPECT_TRUE(player->As_BGM->isPlaying());
  // Ten steps are 0.2 s into the rise: 0.8 * 0.2 / 0.5 = 0.32.
  for (int i = 0; i < 10; ++i) game_.StepFixed();
  EXPECT_NEAR(player->As_BGM->volume(), 0.8f * 0.2f / 0.5f, 0.02f);
  // Thirty steps in all go past the 25 of the rise, so the volume must have landed exactly on the
  // target and the routine must have ended.
  for (int i = 0; i < 20; ++i) game_.StepFixed();
  EXPECT_EQ(player->As_BGM->volume(), 0.8f);
  EXPECT_EQ(player->RunningRoutineCount(), 0u);
}

TEST_F(Audio, PlaySmoothWithNothingLoadedFadesInOverTheWholeTime) {
  BGMManager* player = MakePlayer();
  player->PlaySmooth("Sounds/BGM/bgm_upgrade", 1.0f, 1.0f);
  EXPECT_EQ(player->As_BGM->clip()->path, "Sounds/BGM/bgm_upgrade");
  // No old track means no fade down, so the rise takes the full second: 25 steps are 0.5 s, half
  // the volume. The 26 that follow end one step past the second.
  for (int i = 0; i < 25; ++i) game_.StepFixed();
  EXPECT_NEAR(player->As_BGM->volume(), 0.5f, 0.03f);
  for (int i = 0; i < 26; ++i) game_.StepFixed();
  EXPECT_EQ(player->As_BGM->volume(), 1.0f);
}

TEST_F(Audio, ASecondPlaySmoothStopsTheFirstFade) {
  BGMManager* player = MakePlayer();
  player->Play("Sounds/BGM/bgm_lobby01", 1, 1);
  player->PlaySmooth("Sounds/BGM/bgm_upgrade", 1.0f, 1.0f);
  for (int i = 0; i < 5; ++i) game_.StepFixed();
  player->PlaySmooth("Sounds/BGM/bgm_opening", 1.0f, 1.0f);
  // Cleared after the second call so that later plays alone are counted. A surviving first fade
  // would start bgm_upgrade at its midpoint, well within the 100 steps (2 s) run here.
  engine::AudioSystem::Recorder().Clear();
  for (int i = 0; i < 100; ++i) game_.StepFixed();
  EXPECT_EQ(player->As_BGM->clip()->path, "Sounds/BGM/bgm_opening");
  EXPECT_EQ(engine::AudioSystem::Recorder().Count(Kind::Play, "Sounds/BGM/bgm_upgrade"), 0u);
  EXPECT_EQ(player->As_BGM->volume(), 1.0f);
}

TEST_F(Audio, PitchOnlyWhilePlayingAndMuteForVideos) {
  BGMManager* player = MakePlayer();
  player->SetPitch(1.25f);
  EXPECT_EQ(player->As_BGM->pitch(), 1.0f);
  player->Play("Sounds/BGM/bgm_lobby01", 1, 1);
  player->SetPitch(1.25f);
  EXPECT_EQ(player->As_BGM->pitch(), 1.25f);
  player->OnOffToBGM(true);
  EXPECT_TRUE(player->As_BGM->mute());
  // An empty path does not lift the mute, whereas the overload below, which takes a start time and
  // no path, does and begins the loaded track at 2 s.
  player->Play("", 1, 1);
  EXPECT_TRUE(player->As_BGM->mute());
  player->Play(2.0f, 0.5f, 1.0f);
  EXPECT_FALSE(player->As_BGM->mute());
  EXPECT_FLOAT_EQ(player->GetCurrentTime(), 2.0f);
}

// Without a session the sound plays. Once a session exists its IsGame must be true, and the sound
// switch must be on as well; the steps below open these conditions one after the other.
TEST_F(Audio, AnimatorSoundPlaysOnlyWhileATycoonGameRuns) {
  auto* object = engine::GameObject::Create("Station");
  auto* source = object->AddComponent<engine::AudioSource>();
  source->SetClip("Sounds/click_common");
  auto* event = object->AddComponent<PlayAudioSourceInAnimator>();
  event->myAudio = source;
  ASSERT_TRUE(engine::CallHandler(event, "Play"));
  EXPECT_TRUE(source->isPlaying());  // no tycoon session here
  // Stopped by hand so that the next checks see what the new Play call did and not the sound still
  // running.
  source->Stop();
  auto* session = engine::GameObject::Create("Session")->AddComponent<TycoonGameManager>();
  event->Play();
  EXPECT_FALSE(source->isPlaying());
  session->IsGame = true;
  StaticSetting::IsSOUND = false;
  event->Play();
  EXPECT_FALSE(source->isPlaying());
  StaticSetting::IsSOUND = true;
  event->Play();
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
