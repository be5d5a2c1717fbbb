#pragma once
// The one music channel: loads a track by resource path ("Sounds/BGM/bgm_lobby01"), loops it, fades
// between tracks on the fixed step, mutes, changes pitch and toggles the music and sound switches.
#include <functional>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class AudioSource;
}

class BGMManager : public engine::Component {
 public:
  static BGMManager* Instance();

  engine::AudioSource* As_BGM = nullptr;
  bool EditorMute = false;

  // Loads the track and plays it from the start when music is on, else keeps it loaded and muted.
  // An empty path mutes.
  void Play(std::string_view path, float volume, float pitch);
  // Changes track with a fade down over time / 2 and up again.
  void PlaySmooth(std::string_view path, float time, float volume);
  // Restarts the loaded track at startTime when music is on.
  void Play(float startTime, float volume, float pitch);
  void Stop();
  void Mute();
  void PlayContinue();
  void OnOffToBGM(bool mute);
  void SetPitch(float pitch);
  float GetCurrentTime() const;
  engine::AudioSource* GetBGM() const { return As_BGM; }
  // Flips the music switch (bgm true) or the sound-effect switch, stores it as 1 or 0 under "BGM" or
  // "SOUND", then calls callback.
  void SoundOnOff(bool bgm, const std::function<void()>& callback);

  void Awake() override;
  void Start() override;

 private:
  // Fades the channel to `volume` over `duration`; the callback hears whether a fade ran.
  void VolumeChange(float volume, float duration, std::function<void(bool)> callback);
  engine::Routine Fade(float target, float duration, bool down, std::function<void(bool)> callback);

  engine::RoutineHandle fade_;
};
