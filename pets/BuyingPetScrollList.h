#pragma once
// The adoption list of the note book's adopt page: the adoptable kinds, cheapest first after the
// leading one, two kinds side by side per row.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {
class ScrollList;
}
class PetItemContainer;

class BuyingPetScrollList : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Pets/BuyingPetScrollList";

  engine::ui::ScrollList* ScList = nullptr;
  std::string RowTemplate;
  std::vector<PetItemContainer*> CreatedContainers;
  bool IsInit = false;
  std::function<void(int)> OnSelectedPetToMasterNote;

  // Sorts `kinds` in place: the first entry stays; from the second on, each position takes, by
  // exchange, every later entry strictly cheaper than the one it holds.
  static void SortByPrice(std::vector<int>& kinds);

  // Only the first call counts: sorts the adoptable kinds (for the rest of the process), builds the
  // rows and selects the first kind.
  void Initialize(std::function<void(int)> _OnSelectedPetToMasterNote);
  void OnSelectedPet(int index);

  static engine::GameObject* Build();
};
