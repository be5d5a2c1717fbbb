#pragma once
// What the audio stand-in was asked to do, in order, for tests to read (there is no audio device).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioRecord {
  enum class Kind { Play, Stop, Pause, UnPause, Mute, Unmute, End };
  Kind kind;
  std::string path;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  double time = 0;  // unscaled engine time of the event
};

const char* AudioRecordKindName(AudioRecord::Kind kind);

class AudioRecorder {
 public:
  void Add(AudioRecord record) { records_.push_back(std::move(record)); }
  const std::vector<AudioRecord>& records() const { return records_; }
  void Clear() { records_.clear(); }
  // How many records of `kind` name `path` (every path when empty).
  std::size_t Count(AudioRecord::Kind kind, std::string_view path = {}) const;
  // "Play Sounds/click_common", one per record, for readable test failures.
  std::vector<std::string> Lines() const;

 private:
  std::vector<AudioRecord> records_;
};

}  // namespace engine
