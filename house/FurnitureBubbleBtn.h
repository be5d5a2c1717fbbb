#pragma once
// One decoration-mode bubble over a furniture: the pivot that scales it in and out and its new mark.
#include "house/FurnitureSkinItemType.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

struct FurnitureBubbleBtn {
  FurnitureSkinItemType type = FurnitureSkinItemType::None;
  engine::Transform* Tf_Pivot = nullptr;
  engine::GameObject* Go_NewIcon = nullptr;
  bool IsShow = false;
};
