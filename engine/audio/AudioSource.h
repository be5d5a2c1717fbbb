#pragma once
// A 2D sound source on an object: a clip with play, stop, pause, un-pause, mute, loop, volume, pitch
// and seek. It never plays on its own (no play on awake); disabling or destroying it silences it.
#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/audio/AudioHandle.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return voice_->clip(); }
  void SetClip(AudioClipPtr clip) { voice_->SetClip(std::move(clip)); }
  // The clip at a resource path (none for an empty path).
  void SetClip(std::string_view path) { SetClip(AudioClip::Load(path)); }

  void Play() { voice_->Play(); }
  void Stop() { voice_->Stop(); }
  void Pause() { voice_->Pause(); }
  void UnPause() { voice_->UnPause(); }
  // Plays `clip` once beside the source's own clip, with the source's pitch.
  AudioHandle PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

  bool isPlaying() const { return voice_->isPlaying(); }
  bool mute() const { return voice_->mute(); }
  void SetMute(bool mute) { voice_->SetMute(mute); }
  bool loop() const { return voice_->loop(); }
  void SetLoop(bool loop) { voice_->SetLoop(loop); }
  float volume() const { return voice_->volume(); }
  void SetVolume(float volume) { voice_->SetVolume(volume); }
  float pitch() const { return voice_->pitch(); }
  void SetPitch(float pitch) { voice_->SetPitch(pitch); }
  float time() const { return voice_->time(); }
  void SetTime(float seconds) { voice_->SetTime(seconds); }

  void OnDisable() override { voice_->Halt(); }

 private:
  std::shared_ptr<AudioVoice> voice_;
};

}  // namespace engine
