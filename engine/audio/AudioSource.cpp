/*
 * Ties a voice's life to its source and starts one-shots on voices of their own.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::AudioSource() : voice_(std::make_shared<AudioVoice>()) {}

// The audio system may still share the voice; halted, it is dropped at the next step.
AudioSource::~AudioSource() { voice_->Halt(); }

AudioHandle AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) return {};
  auto shot = std::make_shared<AudioVoice>();
  shot->SetClip(clip);
  shot->SetVolume(volume() * volumeScale);
  shot->SetPitch(pitch());
  shot->mute_ = mute();  // inherited, not a mute the game asked for
  shot->Play();
  return AudioHandle(std::move(shot));
}

}  // namespace engine
