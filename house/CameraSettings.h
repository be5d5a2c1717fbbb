#pragma once
// Every UI camera: orthographic at one world unit per screen pixel, far clip by kind, and (unless it
// only draws a mask) standing 1500 in front of the screen plane.
#include "engine/Component.h"

namespace engine {
class Camera;
}

class CameraSettings : public engine::Component {
 public:
  static constexpr float MaskingFarClip = 2;
  static constexpr float FarClip = 3000;
  // Where a UI camera stands in front of the screen plane (z 0).
  static constexpr float StandZ = -1500;

  bool IsMaskingCamera = false;
  engine::Camera* camera = nullptr;

  void Awake() override;
};
