/*
 * Holds the voices that play and moves them on. A voice's Play brings it here through Track; each
 * Step then advances it, drops it once it is no longer busy and hands the rest to the playback, if
 * one is set.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/KitState.h"

namespace engine {

AudioSystem& AudioSystem::Current() { return KitState<AudioSystem>::Get(); }

AudioSystem* AudioSystem::Find() { return KitState<AudioSystem>::Find(); }

AudioClipTable& AudioSystem::clips() {
  if (!clipsLoaded_) {
    // Set before the load, so Load runs at most once, even if it throws.
    clipsLoaded_ = true;
    clips_.Load();
  }
  return clips_;
}

AudioClipPtr AudioClip::Load(std::string_view path) {
  if (path.empty()) return nullptr;
  return std::make_shared<const AudioClip>(AudioClip{std::string(path), AudioSystem::ClipLength(path)});
}

AudioHandle AudioSystem::PlayAlone(std::string_view path, float volume, float pitch, bool loop) {
  auto clip = AudioClip::Load(path);
  if (!clip) return {};
  auto voice = std::make_shared<AudioVoice>();
  voice->SetClip(std::move(clip));
  voice->SetVolume(volume);
  voice->SetPitch(pitch);
  voice->SetLoop(loop);
  voice->Play();
  return AudioHandle(std::move(voice));
}

AudioHandle AudioSystem::PlayOneShot(std::string_view path, float volume, float pitch) {
  return PlayAlone(path, volume, pitch, false);
}

AudioHandle AudioSystem::PlayLoop(std::string_view path, float volume, float pitch) {
  return PlayAlone(path, volume, pitch, true);
}

void AudioSystem::Track(AudioVoice& voice) {
  // A voice played again may still be in the list; a second entry would advance it twice a step.
  if (voice.registered_) return;
  voice.registered_ = true;
  voices_.push_back(voice.shared_from_this());
}

void AudioSystem::Step(float, float unscaledDt) {
  const std::size_t n = voices_.size();
  for (std::size_t i = 0; i < n; ++i) voices_[i]->Advance(unscaledDt);
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const std::shared_ptr<AudioVoice>& v) {
                                 if (v->busy()) return false;
                                 // Cleared so that a later Play can track the voice again.
                                 v->registered_ = false;
                                 return true;
                               }),
                voices_.end());
  // Synced after the removal, so a voice that ended in this step is already missing from the
  // mixer's list.
  if (playback_) playback_->Sync(voices_);
}

void AudioSystem::SetPlayback(std::shared_ptr<AudioPlayback> playback) {
  if (playback_ && playback_ != playback) playback_->Sync({});  // what played there fades out
  playback_ = std::move(playback);
  // The new device gets the current voices at once, not at the next step.
  if (playback_) playback_->Sync(voices_);
}

}  // namespace engine
