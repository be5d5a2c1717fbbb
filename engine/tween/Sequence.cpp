/*
 * Places child tweens at offsets on one timeline and drives them by passing each its own local
 * time. All building must happen before the sequence starts.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/FloatTween.h"

namespace engine {

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
  // A null, already owned or late tween, or the sequence itself, is ignored without a message.
  if (!tween || tween.get() == this || tween->owner_ || started_) return *this;
  tween->owner_ = this;
  const float at = std::max(0.0f, atSeconds);
  items_.push_back({at, tween});
  lastStart_ = at;
  // The child's delay and duration are read now; changing them later does not lengthen the
  // timeline.
  duration_ = std::max(duration_, at + tween->delay() + tween->duration());
  return *this;
}

Sequence& Sequence::Append(const TweenPtr& tween) { return Insert(duration_, tween); }

Sequence& Sequence::Join(const TweenPtr& tween) { return Insert(lastStart_, tween); }

Sequence& Sequence::AppendInterval(float seconds) {
  // lastStart_ stays, so a Join after the interval still lines up with the tween before it.
  if (!started_ && seconds > 0) duration_ += seconds;
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
  auto call = std::make_shared<FloatTween>(0.0f, nullptr, 0.0f, 0.0f);
  call->OnComplete(std::move(callback));
  return Insert(atSeconds, call);
}

bool Sequence::HasTarget(const void* key) const {
  if (Tween::HasTarget(key)) return true;
  for (const auto& item : items_)
    if (item.tween->HasTarget(key)) return true;
  return false;
}

bool Sequence::TargetAlive() const {
  if (!Tween::TargetAlive()) return false;
  for (const auto& item : items_)
    if (!item.tween->killed_ && !item.tween->TargetAlive()) return false;
  return true;
}

void Sequence::OnKilled() {
  for (const auto& item : items_) item.tween->Kill();
}

void Sequence::Seek(float local) {
  for (const auto& item : items_) {
    Tween& tween = *item.tween;
    // The small tolerance lets a child start despite float rounding in its offset.
    if (tween.killed_ || tween.complete_ || local < item.at - 1e-5f) continue;
    tween.SetPosition(local - item.at);
    // A child's step can kill this sequence, and the remaining children must then not move.
    if (killed_) return;
  }
}

}  // namespace engine
