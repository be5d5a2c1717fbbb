#pragma once
// A widget standing in the house world that keeps its size on screen: it grows from MinScale at the
// closest zoom to MaxScale at the widest, following the camera's zoom event while enabled.
#include "engine/Component.h"
#include "engine/Math.h"

class GroundZoomUI : public engine::Component {
 public:
  float MaxScale = 1;
  float MinScale = 1;
  engine::Vec3 curScale{1, 1, 1};

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void UpdatedScale(float scale_rate);

 private:
  int listener_ = 0;
  bool subscribed_ = false;
};
