/*
 * Blends a target's colour, or its alpha alone, from the value read in Capture to an end value.
 * Capture also turns a relative end into an absolute one, so it must run once, before Apply.
 */
#include "engine/tween/ColorTween.h"

namespace engine {

ColorTween::ColorTween(ColorTarget* target, Color end, float duration)
    : Tween(duration), target_(target), end_(end), alphaOnly_(false) {
  SetTarget(target);
}

ColorTween::ColorTween(ColorTarget* target, float alpha, float duration)
    : Tween(duration), target_(target), alphaOnly_(true) {
  end_.a = alpha;
  SetTarget(target);
}

void ColorTween::Capture() {
  start_ = target_->GetColor();
  if (alphaOnly_) {
    // Saved first, because the next line overwrites end_ with the whole start colour.
    const float alpha = end_.a;
    end_ = start_;
    end_.a = relative() ? start_.a + alpha : alpha;
  } else if (relative()) {
    end_ = {start_.r + end_.r, start_.g + end_.g, start_.b + end_.b, start_.a + end_.a};
  }
}

void ColorTween::Apply(float eased, bool atEnd) {
  if (alphaOnly_) {
    // Read afresh so that RGB changes made during the fade survive.
    Color now = target_->GetColor();
    now.a = atEnd ? end_.a : start_.a + (end_.a - start_.a) * eased;
    target_->SetColor(now);
    return;
  }
  if (atEnd) {
    target_->SetColor(end_);
    return;
  }
  target_->SetColor({start_.r + (end_.r - start_.r) * eased, start_.g + (end_.g - start_.g) * eased,
                     start_.b + (end_.b - start_.b) * eased, start_.a + (end_.a - start_.a) * eased});
}

}  // namespace engine
