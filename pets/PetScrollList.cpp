/*
 * Keeps a scrolling row of pets in step with the roster and tells its owner which kind is
 * selected. Refresh builds the rows when the count differs, then selection runs through
 * OnSelectedPet, which finds the row of a kind, and Listing, which reports the current row and
 * scrolls to it. Both end in Report, which calls the owner and then redraws the rows.
 * CurrentScListIndex is the shared position that the next and previous buttons move.
 */
#include "pets/PetScrollList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Resources.h"
#include "engine/ui/ScrollList.h"
#include "pets/Pet.h"
#include "pets/PetItemContainer.h"
#include "pets/PetListRows.h"
#include "pets/PetManager.h"
#include "pets/PetUIManager.h"
#include "story/DictionaryManager.h"

const engine::HandlerTable& PetScrollList::Handlers() const {
  static const auto table = engine::MakeHandlers<PetScrollList>({
      {"ShowNextPet", &PetScrollList::ShowNextPet},
      {"ShowPreviousPet", &PetScrollList::ShowPreviousPet},
  });
  return table;
}

void PetScrollList::Initialize(std::function<void(int)> _OnSelectedPetCallback) {
  if (IsInit) return;
  IsInit = true;
  OnSelectedPetCallback = std::move(_OnSelectedPetCallback);
  Refresh();
}

void PetScrollList::Refresh() {
  if (static_cast<int>(CreatedContainers.size()) == PetManager::PetCount()) {
    SetSelectedPetIndex();
    return;
  }
  if (ScList) ScList->ClearList(true);
  // The row pointers and the position belong to the list just cleared, so both are reset before
  // new rows are added.
  CreatedContainers.clear();
  CurrentScListIndex = 0;
  // Stable, so pets of one kind keep the order the roster holds them in.
  std::stable_sort(PetManager::Pets.begin(), PetManager::Pets.end(), [](const auto& a, const auto& b) {
    // The roster itself is sorted, not a copy, so positions in PetManager::Pets taken before a
    // rebuild may no longer hold.
    return DictionaryManager::IndexToDicIndex(DictionaryType::Pet, a->Index) <
           DictionaryManager::IndexToDicIndex(DictionaryType::Pet, b->Index);
  });
  for (const auto& pet : PetManager::Pets) {
    if (auto* row = pet_lists::AppendRow(ScList, CreatedContainers, RowTemplate))
      row->Initialize([this](int kind) { OnSelectedPet(kind); }, std::vector<int>{pet->Index});
  }
  if (ScList) ScList->UpdateCamera();
  if (!CreatedContainers.empty()) SetSelectedPetIndex();
}

// Reports twice: the wanted kind first, then the kind of the current row. If kind 0 is wanted but
// the rows hold kinds 2 and 5 with row 0 current, the owner hears 0 and then 2, ending on a pet
// that is in the list.
void PetScrollList::SetSelectedPetIndex() {
  int kind = 0;
  if (PetUIManager* care = PetUIManager::Instance(); care && care->IsConnectPet)
    kind = std::max(0, care->GetCurrentPetIndex());
  OnSelectedPet(kind);
  Listing();
}

// Rows are matched by kind, so with several pets of one kind the first row wins. A kind without a
// row leaves the position alone but is still reported.
void PetScrollList::OnSelectedPet(int index) {
  for (std::size_t row = 0; row < CreatedContainers.size(); ++row) {
    if (CreatedContainers[row]->FirstIndex() == index) {
      CurrentScListIndex = static_cast<int>(row);
      break;
    }
  }
  Report(index);
}

void PetScrollList::Report(int kind) {
  if (OnSelectedPetCallback) OnSelectedPetCallback(kind);
  for (PetItemContainer* row : CreatedContainers) row->Refresh(kind);
}

// Works from the position rather than the kind, so stepping through two rows of the same kind does
// not jump back to the first. The range check covers an empty list.
void PetScrollList::Listing() {
  if (CurrentScListIndex < 0 || CurrentScListIndex >= static_cast<int>(CreatedContainers.size())) return;
  Report(CreatedContainers[static_cast<std::size_t>(CurrentScListIndex)]->FirstIndex());
  if (ScList) ScList->ScrollToItem(CurrentScListIndex, ScrollSeconds);
}

void PetScrollList::ShowNextPet() {
  // With three rows the last position is 2, and 2 + 1 >= 3 stops the step there.
  if (CurrentScListIndex + 1 >= static_cast<int>(CreatedContainers.size())) return;
  ++CurrentScListIndex;
  Listing();
}

void PetScrollList::ShowPreviousPet() {
  if (CurrentScListIndex <= 0) return;
  --CurrentScListIndex;
  Listing();
}

engine::GameObject* PetScrollList::Build() {
  return pet_lists::MakeList<PetScrollList>("PetScrollList", PetItemContainer::SingleTemplatePath,
                                            engine::ui::ListOrientation::Horizontal, {160, 160})
      ->gameObject();
}

ENGINE_TEMPLATE(PetScrollList::TemplatePath, PetScrollList::Build);
