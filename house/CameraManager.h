#pragma once
// The house camera manager. This first version holds the input block that popups and screens covering
// the house set and release; panning, zooming and tap routing arrive with the house scene.
#include "engine/Component.h"

class CameraManager : public engine::Component {
 public:
  // The house scene's manager, or nothing outside the house scenes.
  static CameraManager* Instance();

  // While true the house camera ignores panning, zooming, inertia and taps.
  bool IsBlockInput = false;
};
