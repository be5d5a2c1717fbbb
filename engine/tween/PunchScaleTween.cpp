/*
 * Swings a transform's local scale around the scale read in Capture, and writes that exact scale
 * back at the end.
 */
#include "engine/tween/PunchScaleTween.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine {

PunchScaleTween::PunchScaleTween(Transform* transform, Vec3 strength, float duration, int vibrato, float elasticity)
    : Tween(duration),
      transform_(transform),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
  SetEase(Ease::Linear);
  Link(transform, transform->gameObject()->Life());
}

Vec3 PunchScaleTween::Offset(Vec3 strength, float u, int vibrato, float elasticity) {
  // vibrato is the number of full swings over the whole duration.
  float wave = std::sin(2.0f * kPi * static_cast<float>(std::max(1, vibrato)) * u);
  // The swing back past the start is scaled by the elasticity.
  if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
  // The factor 1 - u fades the swing. Strength 0.2 and vibrato 1 give 0.15 at u = 0.25, and -0.025
  // at u = 0.75 with elasticity 0.5.
  return strength * ((1.0f - u) * wave);
}

void PunchScaleTween::Capture() { start_ = transform_->localScale(); }

void PunchScaleTween::Apply(float eased, bool atEnd) {
  if (atEnd) {
    transform_->SetLocalScale(start_);
    return;
  }
  const Vec3 v = start_ + Offset(strength_, eased, vibrato_, elasticity_);
  transform_->SetLocalScale({Round(v.x), Round(v.y), Round(v.z)});
}

}  // namespace engine
