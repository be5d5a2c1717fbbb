#include "engine/tween/Tween.h"

#include <cmath>

namespace engine {

namespace {
// Frame times are summed in float: 0.02 five times falls just short of 0.1, so a boundary counts as
// reached within this margin (far below any frame).
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) Complete();
  if (killed_) return;
  killed_ = true;
  OnKilled();
}

void Tween::Complete() {
  if (!IsActive()) return;
  if (!TargetAlive()) {
    Kill();  // nothing left to move: stop silently, as the step would
    return;
  }
  SetPosition(delay_ + duration_);
}

void Tween::Seek(float local) {
  const bool atEnd = local >= duration_;
  Apply(atEnd ? 1.0f : EaseValue(ease_, duration_ > 0 ? local / duration_ : 1.0f), atEnd);
}

float Tween::Round(float v) const { return snapping_ ? std::round(v) : v; }

void Tween::SetPosition(float position) {
  position_ = position;
  if (!started_) {
    if (position < delay_ - kTimeEpsilon) return;
    started_ = true;
    Capture();
    if (onStart_) onStart_();
    if (killed_) return;
  }
  const float local = position - delay_;
  const bool done = local >= duration_ - kTimeEpsilon;
  Seek(done ? duration_ : local);
  if (killed_) return;
  if (onUpdate_) onUpdate_();
  if (killed_ || !done) return;
  complete_ = true;
  if (onComplete_) {
    // Moved out first so it can never run twice, even if it completes the tween again.
    Callback callback = std::move(onComplete_);
    onComplete_ = nullptr;
    callback();
  }
}

}  // namespace engine
