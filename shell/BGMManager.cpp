/*
 * Plays the music on one looping AudioSource, made by Awake on a child object, and obeys the
 * switches held in StaticSetting. Start loads those switches from the preferences; SoundOnOff
 * flips and stores them. PlaySmooth chains two VolumeChange calls, each running Fade as a
 * coroutine, and fade_ holds the latest so that a new fade replaces it. The channel is null before
 * Awake, which the public methods tolerate.
 */
#include "shell/BGMManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "shell/StaticSetting.h"

namespace {
engine::Ref<BGMManager> instance;
}

BGMManager* BGMManager::Instance() { return engine::CachedInstance(instance); }

void BGMManager::Awake() {
  auto* channel = engine::GameObject::Create("BGM", transform());
  As_BGM = channel->AddComponent<engine::AudioSource>();
  As_BGM->SetLoop(true);
  As_BGM->SetMute(false);
}

void BGMManager::Start() {
  EditorMute = false;
  // A missing key reads as 1, so both switches are on until the player turns them off.
  StaticSetting::IsBGM = engine::Prefs::GetInt("BGM", 1) != 0;
  StaticSetting::IsSOUND = engine::Prefs::GetInt("SOUND", 1) != 0;
}

void BGMManager::Play(std::string_view path, float volume, float pitch) {
  if (!As_BGM) return;
  if (path.empty()) {
    As_BGM->SetMute(true);
    return;
  }
  // The clip is set even with music off, so switching music on later has a track to start.
  As_BGM->SetClip(path);
  As_BGM->SetVolume(volume);
  As_BGM->SetPitch(pitch);
  if (StaticSetting::IsBGM) {
    As_BGM->SetMute(false);
    As_BGM->SetTime(0);
    As_BGM->Play();
  } else {
    As_BGM->SetMute(true);
  }
}

void BGMManager::Play(float startTime, float volume, float pitch) {
  if (!As_BGM || !StaticSetting::IsBGM || !As_BGM->clip()) return;
  As_BGM->SetMute(false);
  As_BGM->SetVolume(volume);
  As_BGM->SetPitch(pitch);
  As_BGM->Play();
  As_BGM->SetTime(startTime);
}

void BGMManager::Stop() {
  if (As_BGM) As_BGM->Stop();
}

void BGMManager::Mute() {
  if (As_BGM) As_BGM->SetMute(true);
}

void BGMManager::PlayContinue() {
  if (!As_BGM || !StaticSetting::IsBGM || !As_BGM->clip()) return;
  As_BGM->SetMute(false);
  if (!As_BGM->isPlaying()) As_BGM->Play();
}

void BGMManager::OnOffToBGM(bool mute) {
  // Ignored while music is off, so a caller passing false cannot unmute it against the player's
  // setting.
  if (As_BGM && StaticSetting::IsBGM) As_BGM->SetMute(mute);
}

void BGMManager::SetPitch(float pitch) {
  if (As_BGM && As_BGM->isPlaying()) As_BGM->SetPitch(pitch);
}

float BGMManager::GetCurrentTime() const { return As_BGM ? As_BGM->time() : 0.0f; }

void BGMManager::SoundOnOff(bool bgm, const std::function<void()>& callback) {
  if (bgm) {
    StaticSetting::IsBGM = !StaticSetting::IsBGM;
    engine::Prefs::SetInt("BGM", StaticSetting::IsBGM ? 1 : 0);
    // Music switched back on restarts the loaded track from 0 at full volume and normal pitch, not
    // from where it stopped.
    if (StaticSetting::IsBGM)
      Play(0.0f, 1.0f, 1.0f);
    else
      Stop();
  } else {
    StaticSetting::IsSOUND = !StaticSetting::IsSOUND;
    engine::Prefs::SetInt("SOUND", StaticSetting::IsSOUND ? 1 : 0);
  }
  if (callback) callback();
}

void BGMManager::VolumeChange(float volume, float duration, std::function<void(bool)> callback) {
  // When no fade can run, the callback hears false before this returns, so PlaySmooth changes
  // track at once.
  if (!StaticSetting::IsBGM || !As_BGM || !As_BGM->clip()) {
    if (callback) callback(false);
    return;
  }
  if (!As_BGM->isPlaying()) As_BGM->Play();
  StopCoroutine(fade_);
  const bool down = volume <= As_BGM->volume();
  fade_ = StartCoroutine(Fade(volume, duration, down, std::move(callback)));
}

engine::Routine BGMManager::Fade(float target, float duration, bool down, std::function<void(bool)> callback) {
  // Counted in fixed steps, the clock the fade moves on; summed steps fall a hair short of the
  // duration, hence the small allowance below.
  double elapsed = 0;
  const float from = As_BGM->volume();
  while (true) {
    const float now = As_BGM->volume();
    // This test precedes the division below, so a duration of 0 ends at once. The volume test also
    // ends a fade that is already past its target.
    if (elapsed >= duration - 1e-4 || (down ? now < target : now > target)) break;
    // Interpolated from the starting volume: fading 1 to 0 over 0.5 s gives 0.8 after 0.1 s.
    As_BGM->SetVolume(from + (target - from) * static_cast<float>(elapsed / duration));
    co_await engine::FixedStep();
    elapsed += engine::Time::fixedDeltaTime();
  }
  As_BGM->SetVolume(target);
  if (callback) callback(true);
}

void BGMManager::PlaySmooth(std::string_view path, float time, float volume) {
  if (!As_BGM) return;
  if (path.empty()) {
    As_BGM->SetMute(true);
    As_BGM->Stop();
    return;
  }
  // Copied because the callback can run after the caller's string behind the view is gone.
  const std::string track(path);
  VolumeChange(0, time / 2, [this, track, time, volume](bool faded) {
    As_BGM->SetClip(track);
    // Read again because music may have been switched off during the fade down; the new clip then
    // stays loaded but silent.
    if (!StaticSetting::IsBGM) {
      As_BGM->SetMute(true);
      As_BGM->Stop();
      return;
    }
    As_BGM->SetMute(false);
    As_BGM->SetTime(0);
    As_BGM->SetVolume(0);
    As_BGM->SetPitch(1);
    As_BGM->Play();
    // With time 2, a fade down of 1 s leaves 1 s for the rise; if no fade ran, the rise takes the
    // full 2 s.
    VolumeChange(volume, faded ? time / 2 : time, {});
  });
}
