/*
 * Passes interpolated values to a setter, starting from the getter's value or from a fixed start
 * when there is no getter.
 */
#include "engine/tween/FloatTween.h"

namespace engine {

FloatTween::FloatTween(Getter getter, Setter setter, float end, float duration)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

FloatTween::FloatTween(float start, Setter setter, float end, float duration)
    : Tween(duration), setter_(std::move(setter)), start_(start), end_(end) {}

void FloatTween::Capture() {
  if (getter_) start_ = getter_();
  if (relative()) end_ = start_ + end_;
}

void FloatTween::Apply(float eased, bool atEnd) {
  // An empty setter is allowed: Sequence::InsertCallback uses such a tween just for its completion
  // call.
  if (!setter_) return;
  setter_(Round(atEnd ? end_ : start_ + (end_ - start_) * eased));
}

}  // namespace engine
