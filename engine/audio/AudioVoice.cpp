/*
 * Keeps one sound's play state and clock. Play registers the voice with the audio system, whose
 * steps call Advance until the clip ends. Position jumps go through Cue, which tells the mixer to
 * move its own position.
 */
#include "engine/audio/AudioVoice.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
// Float frame sums fall a hair short of a clip's end; this margin counts them as there.
constexpr float kEndEpsilon = 1e-5f;
}  // namespace

std::uint64_t AudioVoice::NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

void AudioVoice::SetClip(AudioClipPtr clip) {
  // The same clip set again does not halt the voice, but still rewinds it and cues the jump.
  if (clip_ != clip && busy()) Halt();
  clip_ = std::move(clip);
  time_ = 0;
  Cue();
}

void AudioVoice::Record(AudioRecord::Kind kind) const {
  AudioSystem::Current().recorder().Add({kind, clip_ ? clip_->path : std::string(), volume_, pitch_, loop_,
                                         Engine::Current().time().unscaledTime});
}

void AudioVoice::Play() {
  if (!clip_) return;
  if (playing_ && !paused_) time_ = 0;  // playing again restarts
  // A seek may have left the position at the very end, where nothing would be heard.
  if (clip_->length > 0 && time_ >= clip_->length) time_ = 0;
  if (!paused_) Cue();  // un-pausing by Play goes on from where it stood
  playing_ = true;
  paused_ = false;
  Record(AudioRecord::Kind::Play);
  AudioSystem::Current().Track(*this);
}

void AudioVoice::Stop() {
  if (!busy()) return;
  Record(AudioRecord::Kind::Stop);
  Halt();
}

void AudioVoice::Halt() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
}

void AudioVoice::Pause() {
  if (!playing_ || paused_) return;
  paused_ = true;
  Record(AudioRecord::Kind::Pause);
}

void AudioVoice::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Record(AudioRecord::Kind::UnPause);
}

void AudioVoice::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  Record(mute ? AudioRecord::Kind::Mute : AudioRecord::Kind::Unmute);
}

void AudioVoice::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioVoice::SetTime(float seconds) {
  // Without a clip the length is 0, so a seek lands on 0.
  const float length = clip_ ? clip_->length : 0.0f;
  time_ = std::clamp(seconds, 0.0f, length);
  Cue();
}

void AudioVoice::Advance(float unscaledDt) {
  // At pitch 0 or below the position stands still and the clip does not end.
  if (!isPlaying() || !clip_ || pitch_ <= 0) return;
  const float length = clip_->length;
  time_ += unscaledDt * pitch_;
  if (time_ < length - kEndEpsilon) return;
  // A clip of length 0 ends at its first advance, even when looping.
  if (loop_ && length > 0) {
    // With length 2, time 1.9 and a move of 0.25, the position wraps to about 0.15. The max covers
    // a time just short of the end, and fmod a move longer than the clip. No cue here, as the
    // mixer wraps by itself.
    time_ = std::fmod(std::max(0.0f, time_ - length), length);
    return;
  }
  time_ = length;
  Record(AudioRecord::Kind::End);
  playing_ = false;
  time_ = 0;
}

}  // namespace engine
