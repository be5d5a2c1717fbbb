#pragma once
// The house camera manager. This first version holds the input block that popups and screens covering
// the house set and release; panning, zooming and tap routing arrive with the house scene.
#include "engine/Component.h"

namespace engine {
class Camera;
}

class CameraManager : public engine::Component {
 public:
  // The house scene's manager, or nothing outside the house scenes.
  static CameraManager* Instance();

  // While true the house camera ignores panning, zooming, inertia and taps.
  bool IsBlockInput = false;
  // A pet summoned by a floor tap is on its way; its own stop clears it.
  bool Summoning = false;

  // The house camera (the scene's main camera until the house scene binds its own).
  engine::Camera* mainCamera = nullptr;
  engine::Camera* MainCamera() const;
};
