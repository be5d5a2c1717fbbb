/*
 * Plays one clip of a controller at a time and keeps its position in seconds. Triggers, changed
 * bools, Play and a finished clip's successor all switch clips through Enter, which also bumps a
 * counter and forwards the clip to the skeleton. Step cuts its time at clip ends and sends the
 * events of each window. A handler may switch clips in the middle, so Step and FireEvents compare
 * the counter and stop when it has moved.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

namespace {
constexpr float kEpsilon = 1e-5f;
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

Animator::Animator() : controller_(AnimatorController::Empty("")) {}

Animator::~Animator() {
  if (registered_)
    if (auto* system = AnimatorSystem::Find()) system->animators().Unregister(this);
}

void Animator::Awake() {
  // Initialize may already have called this, and the animator must register only once.
  if (registered_) return;
  registered_ = true;
  AnimatorSystem::Current().animators().Register(this);
}

void Animator::Initialize(std::string_view controller) { Initialize(AnimatorSystem::Current().Load(controller)); }

void Animator::Initialize(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The old index belongs to the previous controller's clip list, so it is cleared even when the
  // new one has no default clip.
  clip_ = -1;
  time_ = 0;
  if (!registered_ && gameObject()) Awake();
  if (controller_->defaultClip() >= 0) Enter(controller_->defaultClip(), 0);
}

void Animator::SetSkeleton(SkeletonAnimation* skeleton) {
  skeleton_ = skeleton;
  // A skeleton attached after a clip was entered missed Enter's call, so the clip is set here.
  if (skeleton && clip_ >= 0) {
    const auto& clip = controller_->clips()[static_cast<std::size_t>(clip_)];
    skeleton->state().SetAnimation(0, clip.name, clip.loop);
  }
}

void Animator::SetTrigger(std::string_view name) {
  triggers_.emplace_back(name);
  const int clip = controller_->TriggerClip(name);
  if (clip < 0) {
    unknown_.Warn("trigger:" + std::string(name), "animator " + controller_->name() + " has no trigger '" +
                                                     std::string(name) + "'; ignored");
    return;
  }
  // Restarts from 0 even when this clip is already playing, unlike SetBool.
  Enter(clip, 0);
}

void Animator::ResetTrigger(std::string_view) {
  // Triggers are taken at once by their transition, so nothing stays pending.
}

void Animator::SetBool(std::string_view name, bool value) {
  const std::string key(name);
  const auto it = bools_.find(key);
  // A first set counts as a change, even to false, so it can start the clip for false.
  const bool changed = it == bools_.end() || it->second != value;
  bools_[key] = value;
  if (!changed) return;
  const int clip = controller_->BoolClip(name, value);
  if (clip >= 0 && clip != clip_) Enter(clip, 0);
}

bool Animator::GetBool(std::string_view name) const {
  const auto it = bools_.find(std::string(name));
  return it != bools_.end() && it->second;
}

bool Animator::Play(std::string_view clip, float normalizedTime) {
  const int index = controller_->FindClip(clip);
  if (index < 0) {
    unknown_.Warn("clip:" + std::string(clip),
                  "animator " + controller_->name() + " has no clip '" + std::string(clip) + "'; ignored");
    return false;
  }
  Enter(index, normalizedTime * controller_->clips()[static_cast<std::size_t>(index)].length);
  return true;
}

const std::string& Animator::currentClip() const {
  static const std::string kNone;
  return clip_ >= 0 ? controller_->clips()[static_cast<std::size_t>(clip_)].name : kNone;
}

float Animator::normalizedTime() const {
  if (clip_ < 0) return 0;
  const float length = controller_->clips()[static_cast<std::size_t>(clip_)].length;
  // A zero-length clip counts as finished, which also avoids dividing by zero.
  return length > 0 ? time_ / length : 1.0f;
}

std::vector<Animator::ClipInfo> Animator::clips() const {
  std::vector<ClipInfo> list;
  for (const auto& clip : controller_->clips()) list.push_back({clip.name, clip.length});
  return list;
}

void Animator::Enter(int clip, float time) {
  clip_ = clip;
  time_ = time;
  ++entered_;
  if (SkeletonAnimation* skeleton = skeleton_.get()) {
    const auto& c = controller_->clips()[static_cast<std::size_t>(clip)];
    skeleton->state().SetAnimation(0, c.name, c.loop);
  }
}

void Animator::FireEvents(float from, float to) {
  const auto& events = controller_->clips()[static_cast<std::size_t>(clip_)].events;
  const int entered = entered_;
  // The window runs from just past `from` to just past `to`: going from 0.2 to 0.5, an event at
  // 0.5 fires now and not in the next window, which starts beyond it. A start at 0 opens at -1 so
  // that events at time 0 are included.
  const float fromE = from <= 0 ? -1.0f : from + kEpsilon;
  const float toE = to + kEpsilon;
  for (const auto& event : events) {
    // Events are sorted by time, so the rest are later still.
    if (event.time >= toE) break;
    if (event.time < fromE) continue;
    if (!gameObject()->SendMessage(event.function, event.argument))
      unknown_.Warn("event:" + event.function, "animation event " + event.function + " on " + gameObject()->name() +
                                                   " has no receiver");
    if (entered_ != entered || !IsAlive()) return;
  }
}

void Animator::Step(float dt) {
  if (clip_ < 0 || dt * speed_ <= 0) return;
  float left = dt * speed_;
  // With length 1, a looping clip at 0.9 stepped by 0.3 fires events up to 1.0, then restarts with
  // 0.2 left. A zero-length loop never uses up `left`, so the guard bounds it.
  for (int guard = 0; guard < kMaxLoopsPerStep && left > 0 && clip_ >= 0; ++guard) {
    const auto& clip = controller_->clips()[static_cast<std::size_t>(clip_)];
    const float from = time_;
    const float to = from + left;
    const int entered = entered_;
    // Taken when the step ends inside the clip, or when a clip with no successor already rests at
    // its end and just holds there.
    if (to < clip.length - kEpsilon || (!clip.loop && controller_->NextClip(clip_) < 0 && from >= clip.length)) {
      time_ = std::min(to, clip.length);
      FireEvents(from, time_);
      return;
    }
    // The clip reaches its end inside this step.
    time_ = clip.length;
    FireEvents(from, clip.length);
    // The clip entered by a handler keeps its own start time; the rest of this step is dropped.
    if (entered_ != entered) return;
    left = to - clip.length;
    if (clip.loop) {
      time_ = 0;  // events at time 0 of the next loop come with the window that starts there
    } else if (const int next = controller_->NextClip(clip_); next >= 0) {
      Enter(next, 0);
    } else {
      return;  // holds its last frame
    }
  }
}

}  // namespace engine
