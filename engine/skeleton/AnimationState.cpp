/*
 * Plays entries on numbered tracks, each with one current entry and a queue behind it, and turns
 * the passing of time into events. Setting, adding and clearing change the tracks at once but only
 * append their events to pending_, as Update does through Collect. Drain then raises them in
 * order, first on this object and then on the entry. No listener runs while tracks are being
 * walked, so listeners may freely set or clear animations.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/SpriteNameCollector.h"

namespace engine {

namespace {
// Frame sums in float fall a hair short of keyed times; this margin counts them as reached.
constexpr float kEpsilon = 1e-5f;
// More loops than this inside one step are not reported one by one.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  // Two tracks exist from the start, so trackCount() is 2 before anything plays.
  tracks_.resize(2);
  pending_.reserve(16);
}

// Negative indices share track 0, and higher ones grow the list. Growth can move the tracks, so a
// returned reference must not be used after Drain, whose listeners may add tracks.
AnimationState::Track& AnimationState::TrackAt(int track) {
  const auto index = static_cast<std::size_t>(std::max(0, track));
  if (index >= tracks_.size()) tracks_.resize(index + 1);
  return tracks_[index];
}

TrackEntryPtr AnimationState::Make(int track, std::string_view name, bool loop) {
  const SkeletonData::Animation* animation = data_->FindAnimation(name);
  // Null only when metadata exists to contradict the name; otherwise the entry is made with no
  // animation data, the default duration and no named events.
  if (!animation && data_->hasMetadata()) {
    unknown_.Warn(name, "skeleton " + data_->model() + " has no animation '" + std::string(name) + "'; ignored");
    return nullptr;
  }
  if (SpriteNameCollector::enabled())
    SpriteNameCollector::Note(data_->model() + "/" + std::string(name), SpriteNameCollector::Kind::Clip);
  auto entry = std::make_shared<TrackEntry>();
  entry->name_ = std::string(name);
  entry->animation_ = animation;
  // Clamped the same way as in TrackAt, so the entry names the track it really sits on.
  entry->track_ = std::max(0, track);
  entry->duration_ = animation ? animation->duration : data_->defaultDuration();
  entry->endAt_ = entry->duration_;
  entry->loop_ = loop;
  return entry;
}

void AnimationState::EndEntry(const TrackEntryPtr& entry) {
  entry->current_ = false;
  // Ensures End is queued at most once per entry.
  if (entry->ended_) return;
  entry->ended_ = true;
  pending_.push_back({Kind::End, entry, nullptr});
}

void AnimationState::SetCurrent(Track& track, TrackEntryPtr entry, float startTime) {
  // The old entry's End is queued before the new one's Start, and listeners see them in that
  // order.
  if (track.current) EndEntry(track.current);
  entry->current_ = true;
  entry->SetTrackTime(startTime);
  track.current = entry;
  pending_.push_back({Kind::Start, std::move(entry), nullptr});
}

TrackEntryPtr AnimationState::MakeEmpty(int track, float mixDuration) {
  auto entry = std::make_shared<TrackEntry>();
  entry->name_ = TrackEntry::kEmptyName;
  entry->empty_ = true;
  entry->track_ = std::max(0, track);
  // A zero duration is allowed: Collect completes such an entry on its first forward step.
  entry->duration_ = std::max(0.0f, mixDuration);
  entry->endAt_ = entry->duration_;
  return entry;
}

TrackEntryPtr AnimationState::Set(int track, TrackEntryPtr entry) {
  // An unknown animation leaves the track as it was, queue included.
  if (!entry) return nullptr;
  Track& t = TrackAt(track);
  // Queued entries never started, so they are dropped without an End.
  t.queue.clear();
  SetCurrent(t, entry, 0);
  Drain();
  return entry;
}

TrackEntryPtr AnimationState::Add(int track, TrackEntryPtr entry, float delay) {
  if (!entry) return nullptr;
  Track& t = TrackAt(track);
  const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  if (!last) {
    // With nothing to wait for, the entry becomes current at once, but a delay of 2 starts its
    // time at -2. Collect ignores time below 0, so its events wait for the delay to pass.
    SetCurrent(t, entry, delay > 0 ? -delay : 0);
    Drain();
    return entry;
  }
  // A delay is stored as a time on the preceding entry's clock. For a looping entry of duration 2
  // whose loop began at 4, a delay of -0.5 gives 4 + 2 - 0.5 = 5.5. A non-looping entry already
  // past its end counts from its present time instead.
  if (delay <= 0) {
    // At the end of the last entry: of its loop in progress when it loops.
    const float d = last->duration_;
    const float time = std::max(0.0f, last->trackTime());
    if (d <= 0) delay = time + delay;
    else if (last->loop_) delay += static_cast<float>(last->loopBase_) + d;
    else delay += std::max(last->endAt_, time);
  }
  entry->delay_ = std::max(0.0f, delay);
  t.queue.push_back(entry);
  return entry;
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  return Set(track, Make(track, name, loop));
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  return Add(track, Make(track, name, loop), delay);
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  return Set(track, MakeEmpty(track, mixDuration));
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
  return Add(track, MakeEmpty(track, mixDuration), delay);
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
  Track& t = tracks_[static_cast<std::size_t>(track)];
  t.queue.clear();
  if (t.current) EndEntry(t.current);
  // The pending End event holds its own reference, so the entry outlives this reset until
  // listeners have seen it.
  t.current.reset();
  Drain();
}

void AnimationState::ClearTracks() {
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    tracks_[i].queue.clear();
    if (tracks_[i].current) EndEntry(tracks_[i].current);
    tracks_[i].current.reset();
  }
  Drain();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<std::size_t>(track)].current.get();
}

float AnimationState::Duration(std::string_view name) {
  if (const auto* animation = data_->FindAnimation(name)) return animation->duration;
  if (data_->hasMetadata())
    unknown_.Warn(name, "skeleton " + data_->model() + " has no animation '" + std::string(name) + "'; using " +
                            std::to_string(data_->defaultDuration()) + " s");
  return data_->defaultDuration();
}

// Works in unwrapped track time, which keeps growing across loops. A step that does not move
// forward, from a zero dt for instance, queues nothing.
void AnimationState::Collect(const TrackEntryPtr& entry, double from, double to) {
  if (from < 0) from = 0;
  if (to <= from) return;
  TrackEntry& e = *entry;
  const double d = e.duration_;
  // Without a length there are no loops to walk, so even a looping entry completes just once here.
  if (d <= 0) {
    if (!e.finished_) {
      e.finished_ = true;
      ++e.completions_;
      pending_.push_back({Kind::Complete, entry, nullptr});
    }
    return;
  }
  if (!e.loop_ && e.finished_) return;
  // Half-open windows [from, to) shifted by the margin; time 0 counts in the first window.
  const double fromE = from <= 0 ? -1.0 : from + kEpsilon;
  const double toE = to + kEpsilon;
  const SkeletonEvent* events = e.animation_ ? e.animation_->events.data() : nullptr;
  const std::size_t eventCount = e.animation_ ? e.animation_->events.size() : 0;
  // A looping entry walks its loops from the one in progress; a non-looping one has a single window
  // that ends at endAt_.
  double base = e.loop_ ? e.loopBase_ : e.endAt_ - d;
  for (int loops = 0; loops < kMaxLoopsPerStep; ++loops) {
    for (std::size_t i = 0; i < eventCount; ++i) {
      const double at = base + events[i].time;
      // Stopping early relies on the events being sorted by time.
      if (at >= toE) break;
      if (at >= fromE) pending_.push_back({Kind::User, entry, &events[i]});
    }
    const double end = base + d;
    // For a loop of 1 s moving from 0.9 to 2.1, the ends at 1 and 2 each queue a Complete, and the
    // end at 3 stops the walk with loopBase_ at 2.
    if (end >= toE) break;
    if (end >= fromE) {
      ++e.completions_;
      pending_.push_back({Kind::Complete, entry, nullptr});
    }
    if (!e.loop_) {
      e.finished_ = true;
      break;
    }
    base = end;
    e.loopBase_ = end;
  }
}

void AnimationState::Update(float dt) {
  for (auto& track : tracks_) {
    if (!track.current) continue;
    TrackEntry& entry = *track.current;
    const double from = entry.trackTime_;
    entry.trackTime_ += static_cast<double>(dt) * entry.timeScale_;
    // Collected before any switch, so the old entry's events and Complete come ahead of its End.
    Collect(track.current, from, entry.trackTime_);
    // Loops because one long step can run through several short entries. The margin lets an entry
    // due at 2.0 take over at 1.999995.
    while (!track.queue.empty() && track.current->trackTime_ >= track.queue.front()->delay_ - kEpsilon) {
      TrackEntryPtr next = std::move(track.queue.front());
      track.queue.pop_front();
      // Time past the due point is carried over: an entry due at 2.0 with the clock at 2.3 starts
      // at 0.3, and its events up to there are collected right away.
      const double leftover = std::max(0.0, track.current->trackTime_ - next->delay_);
      SetCurrent(track, next, 0);
      next->SetTrackTime(static_cast<float>(leftover));
      Collect(next, 0, leftover);
    }
  }
  if (!pending_.empty()) Drain();
}

void AnimationState::Drain() {
  // A listener that sets an animation gets here again; returning leaves its events to the loop
  // already running.
  if (draining_) return;
  draining_ = true;
  // Listeners may set animations: what they cause is appended and raised in this same pass.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    // Copied, because a listener may append to pending_ and move its storage. The copy also keeps
    // the entry alive during the calls.
    const Pending p = pending_[i];
    TrackEntry& entry = *p.entry;
    switch (p.kind) {
      case Kind::Start:
        Start.Invoke(entry);
        entry.Start.Invoke(entry);
        break;
      case Kind::Complete:
        Complete.Invoke(entry);
        entry.Complete.Invoke(entry);
        break;
      case Kind::End:
        End.Invoke(entry);
        entry.End.Invoke(entry);
        break;
      case Kind::User:
        UserEvent.Invoke(entry, *p.event);
        entry.UserEvent.Invoke(entry, *p.event);
        break;
    }
  }
  pending_.clear();
  draining_ = false;
}

}  // namespace engine
