#pragma once
// Hides photo mode's button on Android system levels that no longer let the game write the gallery
// folder directly (30 and later), one frame after it starts.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class PreventScopedStorage : public engine::Component {
 public:
  static constexpr int ScopedStorageLevel = 30;

  engine::GameObject* Go_CaptureBtn = nullptr;

  void Start() override;

 private:
  engine::Routine HideWhenScoped();
};
