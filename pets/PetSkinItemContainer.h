#pragma once
// One accessory row of the decoration page: the accessory's picture, owned and worn marks, the new
// mark and the selection frame. Pressing it marks the accessory seen for good.
#include <functional>

#include "engine/ui/ListItem.h"
#include "pets/PetCV.h"

namespace engine {
class GameObject;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class Pet;

class PetSkinItemContainer : public engine::ui::ListItem {
 public:
  using engine::ui::ListItem::ListItem;

  static constexpr const char* TemplatePath = "Prefabs/Pets/PetSkinItemContainer";

  engine::ui::PackedSprite* Ps_Hat = nullptr;
  engine::ui::PackedSprite* Ps_Necklace = nullptr;
  engine::ui::PackedSprite* Ps_Glasses = nullptr;
  engine::GameObject* Go_SelectedFrame = nullptr;
  engine::GameObject* Go_EquipCheck = nullptr;
  engine::GameObject* Go_ExistCheck = nullptr;
  engine::GameObject* Go_Alert = nullptr;
  PetSkinType MyType = PetSkinType::Hat;
  std::function<void(PetSkinType, int)> SelectCallback;

  int MyIndex() const { return myIndex_; }

  void Initialize(Pet* target, PetSkinType type, int index, std::function<void(PetSkinType, int)> selectCallback);
  void EquipRefresh(Pet* target);
  void OnSelectRefresh(int selectedIndex);
  // The row's button.
  void Select();
  const engine::HandlerTable& Handlers() const override;

 private:
  int myIndex_ = 0;
};
