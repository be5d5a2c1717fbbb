#pragma once
// Fits a tycoon screen's part to the screen when its object is made: on screens wider than 1.7 (width / height) by
// the height (and raised by CorrectionY at that scale, so a wide screen's top keeps its margin),
// otherwise by the width.
#include "engine/Component.h"

namespace engine {
class Transform;
}

class ResolutionScale_ForTycoon : public engine::Component {
 public:
  static constexpr float WideAspect = 1.7f;
  float CorrectionY = 90;

  void Awake() override;
  // Above wideAspect (width / height): x and y times ResolutionController::Scale and local y raised by
  // correctionY at that scale; otherwise x and y times ResolutionController::XScale. z scale 1.
  static void Fit(engine::Transform* transform, float wideAspect, float correctionY);
};
