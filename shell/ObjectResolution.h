#pragma once
// Moves its object to an anchored screen position once, when it starts (z is kept).
#include "engine/Component.h"
#include "engine/Math.h"
#include "shell/StandardCoord.h"

class ObjectResolution : public engine::Component {
 public:
  StandardCoord standard_coord = StandardCoord::MiddleCenter;
  // The object's size and an offset, in reference pixels.
  engine::Vec2 objectLengthVector;
  engine::Vec2 CorrectionVector;

  void Start() override;
};
