#pragma once
// A sound played on its own (a one-shot or a loop): pause, resume and stop it. An empty handle (the
// clip was missing) does nothing.
#include <memory>

#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioHandle {
 public:
  AudioHandle() = default;
  explicit AudioHandle(std::shared_ptr<AudioVoice> voice) : voice_(std::move(voice)) {}

  void Pause() const {
    if (voice_) voice_->Pause();
  }
  void Resume() const {
    if (voice_) voice_->UnPause();
  }
  void Stop() const {
    if (voice_) voice_->Stop();
  }
  bool IsPlaying() const { return voice_ && voice_->isPlaying(); }
  bool IsPaused() const { return voice_ && voice_->isPaused(); }
  float time() const { return voice_ ? voice_->time() : 0.0f; }
  explicit operator bool() const { return static_cast<bool>(voice_); }
  AudioVoice* voice() const { return voice_.get(); }

 private:
  std::shared_ptr<AudioVoice> voice_;
};

}  // namespace engine
