#pragma once
// Ease curves for tweens. Every curve maps 0 to 0 and 1 to 1 exactly; the Back and Elastic curves
// overshoot in between as their usual definitions do. Default is what a tween uses unless told (OutQuad).
#include <string_view>

namespace engine {

enum class Ease {
  Default,
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
};

// The eased value of t in [0, 1] (t outside is clamped).
float EaseValue(Ease ease, float t);
// "OutBack" -> Ease::OutBack; an unknown name gives Default.
Ease EaseFromName(std::string_view name);

}  // namespace engine
