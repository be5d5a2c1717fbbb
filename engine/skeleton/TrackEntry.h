#pragma once
// One animation playing (or queued) on a track. Times are animation seconds: the skeleton's time scale
// changes how fast they pass, not the duration or end time.
#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"

namespace engine {

class TrackEntry {
 public:
  static constexpr const char* kEmptyName = "<empty>";

  const std::string& animationName() const { return name_; }
  const SkeletonData::Animation* animation() const { return animation_; }
  int trackIndex() const { return track_; }
  bool loop() const { return loop_; }
  // Switching the loop off lets a looping entry end after its current loop.
  void SetLoop(bool loop);
  bool isEmpty() const { return empty_; }
  float duration() const { return duration_; }
  // The end of the animation in animation seconds (its duration).
  float animationEnd() const { return duration_; }
  // Time since the entry became current, in animation seconds.
  float trackTime() const { return static_cast<float>(trackTime_); }
  void SetTrackTime(float time);
  // Time inside the animation (wrapped for loops, held at the end otherwise).
  float animationTime() const;
  // When a queued entry starts, measured from the start of the entry before it.
  float delay() const { return delay_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  // True once a non-looping entry has reached its end (a looping one: after its first loop).
  bool isComplete() const { return completions_ > 0; }
  bool isCurrent() const { return current_; }

  // Raised for this entry only (after the state's own events).
  Event<TrackEntry&> Start;
  Event<TrackEntry&> Complete;
  Event<TrackEntry&> End;
  Event<TrackEntry&, const SkeletonEvent&> UserEvent;

 private:
  friend class AnimationState;
  std::string name_;
  const SkeletonData::Animation* animation_ = nullptr;
  int track_ = 0;
  float duration_ = 0;
  double trackTime_ = 0;  // double: a loop left running for hours keeps its event times exact
  double loopBase_ = 0;   // track time at which the loop in progress began
  float delay_ = 0;
  float timeScale_ = 1;
  int completions_ = 0;
  bool loop_ = false;
  bool empty_ = false;
  bool current_ = false;
  bool ended_ = false;
  bool finished_ = false;  // a non-looping entry reached its end
  float endAt_ = 0;         // track time at which a non-looping entry ends
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

}  // namespace engine
