#pragma once
// The owned-pet selector of the note book's decoration page: one row per owned pet, in dictionary
// order, reporting the chosen kind; next and previous step through the rows without wrapping.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {
class ScrollList;
}
class PetItemContainer;

class PetScrollList : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Pets/PetScrollList";
  static constexpr float ScrollSeconds = 0.2f;

  engine::ui::ScrollList* ScList = nullptr;
  std::string RowTemplate;
  std::vector<PetItemContainer*> CreatedContainers;
  bool IsInit = false;
  std::function<void(int)> OnSelectedPetCallback;
  int CurrentScListIndex = 0;

  // Only the first call counts.
  void Initialize(std::function<void(int)> _OnSelectedPetCallback);
  // Rebuilds only when the number of owned pets changed; selects again either way.
  void Refresh();
  void ShowNextPet();
  void ShowPreviousPet();
  // Care mode's pet when care mode is attached to one, else kind 0.
  void SetSelectedPetIndex();
  void OnSelectedPet(int index);
  // Reports the current row's kind and scrolls to that row.
  void Listing();
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  void Report(int kind);
};
