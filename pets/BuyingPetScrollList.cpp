/*
 * Fills the adoption list and passes selections on. Initialize sorts the shared list of kinds,
 * makes one row per pair and selects the first kind; a tap on a row takes the same path through
 * OnSelectedPet, which informs the note book and then refreshes the rows.
 */
#include "pets/BuyingPetScrollList.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/ScrollList.h"
#include "pets/PetCV.h"
#include "pets/PetItemContainer.h"
#include "pets/PetListRows.h"

// Prices 50, 30, 10, 20 become 50, 10, 20, 30. Kinds of equal price can change their order.
void BuyingPetScrollList::SortByPrice(std::vector<int>& kinds) {
  for (std::size_t i = 1; i < kinds.size(); ++i)
    for (std::size_t j = i + 1; j < kinds.size(); ++j)
      if (PetCV::GetPrice(kinds[j]) < PetCV::GetPrice(kinds[i])) std::swap(kinds[i], kinds[j]);
}

void BuyingPetScrollList::Initialize(std::function<void(int)> _OnSelectedPetToMasterNote) {
  if (IsInit) return;
  IsInit = true;
  OnSelectedPetToMasterNote = std::move(_OnSelectedPetToMasterNote);

  std::vector<int>& kinds = PetCV::AdoptedPetIndexList;
  SortByPrice(kinds);
  // The halves form two columns read downwards: five kinds give rows (0, 3), (1, 4) and (2, none),
  // with -1 for the empty place.
  const std::size_t half = (kinds.size() + 1) / 2;
  for (std::size_t p = 0; p < half; ++p) {
    const int second = p + half < kinds.size() ? kinds[p + half] : -1;
    if (auto* row = pet_lists::AppendRow(ScList, CreatedContainers, RowTemplate))
      row->Initialize([this](int kind) { OnSelectedPet(kind); }, std::vector<int>{kinds[p], second});
  }
  if (ScList) ScList->UpdateCamera();
  // Selecting waits until the rows exist, so that they all show it.
  if (!kinds.empty()) OnSelectedPet(kinds.front());
}

void BuyingPetScrollList::OnSelectedPet(int index) {
  if (OnSelectedPetToMasterNote) OnSelectedPetToMasterNote(index);
  for (PetItemContainer* row : CreatedContainers) row->Refresh(index);
}

engine::GameObject* BuyingPetScrollList::Build() {
  return pet_lists::MakeList<BuyingPetScrollList>("BuyingPetScrollList", PetItemContainer::DoubleTemplatePath,
                                                  engine::ui::ListOrientation::Vertical, {340, 480})
      ->gameObject();
}

ENGINE_TEMPLATE(BuyingPetScrollList::TemplatePath, BuyingPetScrollList::Build);
