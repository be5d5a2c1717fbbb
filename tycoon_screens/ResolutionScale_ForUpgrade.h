#pragma once
// The upgrade screen's fit: as ResolutionScale_ForTycoon, with the height scale from an aspect above
// 1.4 on (the row list needs the width sooner).
#include "engine/Component.h"

class ResolutionScale_ForUpgrade : public engine::Component {
 public:
  static constexpr float WideAspect = 1.4f;
  float CorrectionY = 90;

  void Awake() override;
};
