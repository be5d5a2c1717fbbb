#pragma once
// On systems whose storage rules keep the game out of the shared photo folder (system level 30 and
// up), hides the photo button one frame after its object starts.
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
  engine::Routine HideLater();
};
