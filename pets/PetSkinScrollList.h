#pragma once
// The accessory list of the decoration page for one pet and one accessory type: owned accessories
// first, a count of owned against the type's full count, the worn one brought into view.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "pets/PetCV.h"

namespace engine {
class TextMesh;
namespace ui {
class ScrollList;
}
}  // namespace engine
class Pet;
class PetSkinItemContainer;

class PetSkinScrollList : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Pets/PetSkinScrollList";

  engine::ui::ScrollList* ScList = nullptr;
  std::string RowTemplate;
  std::vector<PetSkinItemContainer*> CreatedContainers;
  engine::TextMesh* Text_ExistCounting = nullptr;
  bool IsInit = false;
  std::function<void(PetSkinType, int)> OnSelectedSkinCallback;

  // Only the first call counts.
  void Initialize(std::function<void(PetSkinType, int)> _OnSelectedSkinCallback);
  void Refresh(Pet* target, PetSkinType type);
  void EquipRefresh(Pet* target);
  void OnSelectedSkin(PetSkinType type, int index);

  static engine::GameObject* Build();
};
