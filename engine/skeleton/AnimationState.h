#pragma once
// Animations on tracks: set one (it replaces the current entry), queue more after it, set empty
// animations, clear tracks. Update moves every track and raises Start, Complete (once per finished
// non-looping entry, once per loop of a looping one), End (the entry left its track) and the named
// events the metadata keys, in time order, after all tracks have moved.
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/OnceLog.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

namespace engine {

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Null (logged once) when the model's metadata has no animation of that name; the track keeps what
  // it had. A model without metadata plays any name for the default duration.
  TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
  // Queued after the last entry of the track: `delay` > 0 counts from that entry's start; 0 or less
  // starts it at that entry's end (plus delay). On an empty track it starts now.
  TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay);
  // An entry that plays nothing: it lasts `mixDuration` (the stand-in does not blend) and completes.
  TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
  TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);
  void ClearTracks();
  void ClearTrack(int track);
  // Null when the track has nothing.
  TrackEntry* GetCurrent(int track) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  // Advances every track by `dt` seconds (already multiplied by the skeleton's time scale).
  void Update(float dt);
  // Time of `name` in the data: its duration, or the default (logged once) when unknown.
  float Duration(std::string_view name);

  Event<TrackEntry&> Start;
  Event<TrackEntry&> Complete;
  Event<TrackEntry&> End;
  Event<TrackEntry&, const SkeletonEvent&> UserEvent;

  const SkeletonData& data() const { return *data_; }

 private:
  struct Track {
    TrackEntryPtr current;
    std::deque<TrackEntryPtr> queue;
  };
  enum class Kind { Start, Complete, End, User };
  struct Pending {
    Kind kind;
    TrackEntryPtr entry;
    const SkeletonEvent* event;
  };

  TrackEntryPtr Make(int track, std::string_view name, bool loop);
  TrackEntryPtr MakeEmpty(int track, float mixDuration);
  TrackEntryPtr Set(int track, TrackEntryPtr entry);
  TrackEntryPtr Add(int track, TrackEntryPtr entry, float delay);
  Track& TrackAt(int track);
  void SetCurrent(Track& track, TrackEntryPtr entry, float startTime);
  void EndEntry(const TrackEntryPtr& entry);
  // Queues the events of `entry` for its track time moving from `from` to `to`.
  void Collect(const TrackEntryPtr& entry, double from, double to);
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<Pending> pending_;
  bool draining_ = false;
  OnceLog unknown_;
};

}  // namespace engine
