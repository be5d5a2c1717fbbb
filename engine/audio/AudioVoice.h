#pragma once
// One sound's playback (always held by a shared_ptr): clip, volume, pitch, loop, mute and the play position, advanced on unscaled
// time × pitch by the audio step. Muted or silent voices keep exact timing: callers wait on it.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"

namespace engine {

class AudioVoice : public std::enable_shared_from_this<AudioVoice> {
 public:
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& clip() const { return clip_; }

  // From the start (or from the seek position set while stopped). No clip: nothing plays.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Ends playback without a record (the source was disabled or destroyed).
  void Halt();

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  float volume() const { return volume_; }
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  // Play position in clip seconds.
  float time() const { return time_; }
  void SetTime(float seconds);

  // Moves the play position; a clip that runs out stops (or wraps when looping).
  void Advance(float unscaledDt);
  // Playing or paused: the audio step keeps it.
  bool busy() const { return playing_ || paused_; }

  // For a device that plays the voice: a number of its own, and a cue that changes whenever the play
  // position jumps (played from the start, seeked, a new clip), with the position it jumped to.
  std::uint64_t id() const { return id_; }
  std::uint32_t cue() const { return cue_; }
  float cueTime() const { return cueTime_; }

 private:
  friend class AudioSystem;
  friend class AudioSource;
  void Record(AudioRecord::Kind kind) const;
  void Cue() {
    ++cue_;
    cueTime_ = time_;
  }

  AudioClipPtr clip_;
  float volume_ = 1;
  float pitch_ = 1;
  float time_ = 0;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool registered_ = false;
  std::uint64_t id_ = NextId();
  std::uint32_t cue_ = 0;
  float cueTime_ = 0;

  static std::uint64_t NextId();
};

}  // namespace engine
