#pragma once
// The full-screen presentation of a furniture skin won in the live-ops event: the skin's icon and
// name; a tap after 1.5 s removes it.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "house/SkinButtonInformation.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class Effect_FurnitureGetReward : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Effects/Effect_GetFurniture";
  static constexpr float TapDelaySeconds = 1.5f;

  std::vector<SkinButtonInformation> Skin_Furnitures;
  engine::TextMesh* Text_Furniture = nullptr;
  bool ValidTap = false;
  engine::GameObject* Go_TapText = nullptr;

  void Initialize(FurnitureSkinItemType type, int index);
  void Touch();
  const engine::HandlerTable& Handlers() const override;

 private:
  engine::Routine EnableTap();
};
