/*
 * Converts running track time into time within the animation, for looping and ending entries.
 */
#include "engine/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TrackEntry::SetLoop(bool loop) {
  if (loop_ && !loop && duration_ > 0) {
    // The loop in progress still plays to its end.
    endAt_ = static_cast<float>(loopBase_ + duration_);
  }
  loop_ = loop;
}

void TrackEntry::SetTrackTime(float time) {
  trackTime_ = time;
  // Start of the loop containing time: duration 2 and time 5 give 4, so a looping entry reads 1.
  loopBase_ = duration_ > 0 && time > 0 ? std::floor(time / duration_) * duration_ : 0.0;
}

float TrackEntry::animationTime() const {
  if (duration_ <= 0 || trackTime_ <= 0) return 0;
  if (loop_) return std::clamp(static_cast<float>(trackTime_ - loopBase_), 0.0f, duration_);
  return std::clamp(static_cast<float>(trackTime_ - (endAt_ - duration_)), 0.0f, duration_);
}

}  // namespace engine
