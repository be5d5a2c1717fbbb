#pragma once
// The current engine's audio: the clip table, the voices that play, and the recorder tests read.
// Voices advance on unscaled time in the kits' phase of the frame.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipTable.h"
#include "engine/audio/AudioHandle.h"
#include "engine/audio/AudioPlayback.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioSystem {
 public:
  static AudioSystem& Current();
  static AudioSystem* Find();

  // A sound on its own voice; an empty handle when the path is empty.
  static AudioHandle PlayOneShot(std::string_view path, float volume = 1, float pitch = 1);
  static AudioHandle PlayLoop(std::string_view path, float volume = 1, float pitch = 1);
  static AudioRecorder& Recorder() { return Current().recorder(); }
  static float ClipLength(std::string_view path) { return Current().clips().Length(path); }

  AudioClipTable& clips();
  AudioRecorder& recorder() { return recorder_; }
  void Step(float scaledDt, float unscaledDt);
  // A device to play the voices on (null: none, as headless). Handed the voices at each step.
  void SetPlayback(std::shared_ptr<AudioPlayback> playback);
  const std::shared_ptr<AudioPlayback>& playback() const { return playback_; }

 private:
  friend class AudioVoice;
  friend struct AudioClip;
  static AudioHandle PlayAlone(std::string_view path, float volume, float pitch, bool loop);
  void Track(AudioVoice& voice);

  AudioClipTable clips_;
  bool clipsLoaded_ = false;
  AudioRecorder recorder_;
  std::vector<std::shared_ptr<AudioVoice>> voices_;
  std::shared_ptr<AudioPlayback> playback_;
};

}  // namespace engine
