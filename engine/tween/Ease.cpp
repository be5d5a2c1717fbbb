/*
 * Computes ease curves as pure functions of progress and looks curves up by name.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/Math.h"

namespace engine {

namespace {
constexpr float kBack = 1.70158f;
// InOutBack squeezes each half into half the range, so it needs a larger factor to dip as far:
// about -0.1 at t = 0.25, close to InBack's lowest point.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// The index here is cast straight to Ease, so the order must match the enum exactly. A new curve
// needs an entry at the same place in both.
constexpr std::string_view kNames[] = {"Default", "Linear",   "InQuad",    "OutQuad",   "InOutQuad",  "InCubic",
                                       "OutCubic", "InOutCubic", "InSine", "OutSine",   "InOutSine",  "InBack",
                                       "OutBack",  "InOutBack",  "InElastic", "OutElastic", "InOutElastic"};
}  // namespace

float EaseValue(Ease ease, float t) {
  // The end points are pinned because some formulas miss them: InElastic alone gives about -0.0005
  // at 0, and OutElastic about 1.0005 at 1.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::Default:
    case Ease::OutQuad:
      return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
      // The two halves meet at 0.5 and mirror each other: 0.25 gives 0.125 and 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      const float u = 1.0f - t;
      return 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InBack:
      return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::InElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    // A decaying sine around 1: at t = 0.15 the sine peaks and the value is about 1.35. InElastic
    // is this curve turned around, 1 - OutElastic(1 - t).
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
      return t < 0.5f ? -0.5f * std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)
                      : 0.5f * std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) + 1.0f;
  }
  // Reached only by a value outside the enum, which then runs linearly.
  return t;
}

// The match is exact, including case.
Ease EaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return Ease::Default;
}

}  // namespace engine
