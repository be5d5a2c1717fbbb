/*
 * Gives recorded audio events names and turns them into counts and text lines, without changing
 * the records.
 */
#include "engine/audio/AudioRecorder.h"

namespace engine {

const char* AudioRecordKindName(AudioRecord::Kind kind) {
  switch (kind) {
    case AudioRecord::Kind::Play:
      return "Play";
    case AudioRecord::Kind::Stop:
      return "Stop";
    case AudioRecord::Kind::Pause:
      return "Pause";
    case AudioRecord::Kind::UnPause:
      return "UnPause";
    case AudioRecord::Kind::Mute:
      return "Mute";
    case AudioRecord::Kind::Unmute:
      return "Unmute";
    case AudioRecord::Kind::End:
      return "End";
  }
  // Reached only by a value outside the enum, since each kind returns above.
  return "?";
}

std::size_t AudioRecorder::Count(AudioRecord::Kind kind, std::string_view path) const {
  std::size_t count = 0;
  for (const auto& record : records_)
    if (record.kind == kind && (path.empty() || record.path == path)) ++count;
  return count;
}

std::vector<std::string> AudioRecorder::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(records_.size());
  // A voice muted before it has a clip is recorded with an empty path, so its line ends in the
  // space.
  for (const auto& record : records_) lines.push_back(std::string(AudioRecordKindName(record.kind)) + " " + record.path);
  return lines;
}

}  // namespace engine
