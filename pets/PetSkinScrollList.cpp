/*
 * Rebuilds a list of accessory rows for one pet and keeps the rows' selection in step with the
 * page that owns the list. Refresh does the whole rebuild from the accessory service and the pet's
 * own records, and CreatedContainers holds the rows in screen order for later calls. A row's click
 * passes through OnSelectedSkin, which tells the owner first and the rows second.
 */
#include "pets/PetSkinScrollList.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/ScrollList.h"
#include "pets/Pet.h"
#include "pets/PetListRows.h"
#include "pets/PetManager.h"
#include "pets/PetSkinAsset.h"
#include "pets/PetSkinItemContainer.h"
#include "pets/PetSkinManager.h"
#include "shell/PopupTemplates.h"

void PetSkinScrollList::Initialize(std::function<void(PetSkinType, int)> _OnSelectedSkinCallback) {
  if (IsInit) return;
  IsInit = true;
  OnSelectedSkinCallback = std::move(_OnSelectedSkinCallback);
}

void PetSkinScrollList::Refresh(Pet* target, PetSkinType type) {
  // The old rows leave the scroll list before their pointers are dropped; a missing service then
  // leaves an empty list.
  if (ScList) ScList->ClearList(true);
  CreatedContainers.clear();
  PetSkinManager* service = PetSkinManager::Instance();
  if (!service) return;

  std::vector<const PetSkinAsset*> assets = service->GetSkinAssetList(type);
  // The partition is stable, so both groups keep the service's order: of assets 0 to 4 with 1 and
  // 3 owned, the rows become 1, 3, 0, 2, 4 and owned is 2. A null pet owns nothing.
  const auto others = std::stable_partition(assets.begin(), assets.end(), [&](const PetSkinAsset* asset) {
    return target && target->ExistSkin(type, asset->index);
  });
  const int owned = static_cast<int>(others - assets.begin());

  for (const PetSkinAsset* asset : assets) {
    if (auto* row = pet_lists::AppendRow(ScList, CreatedContainers, RowTemplate))
      row->Initialize(target, type, asset->index, [this](PetSkinType t, int i) { OnSelectedSkin(t, i); });
  }
  if (Text_ExistCounting) Text_ExistCounting->SetText(engine::Format("{0}/{1}", owned, PetCV::GetSkinCount(type)));
  if (ScList) ScList->UpdateCamera();

  int chosen = -1;
  for (const PetSkin& skin : PetManager::GetSkinListOfType(target, type)) {
    if (!skin.equip) continue;
    chosen = skin.index;
    break;
  }
  if (chosen >= 0) {
    // The partition has moved the rows, so the worn accessory is looked up by its index and
    // scrolled to by its row.
    for (std::size_t row = 0; row < CreatedContainers.size(); ++row) {
      if (CreatedContainers[row]->MyIndex() != chosen) continue;
      if (ScList) ScList->ScrollToItem(static_cast<int>(row), 0);
      break;
    }
  }
  if (!CreatedContainers.empty())
    OnSelectedSkin(type, std::clamp(chosen, 0, static_cast<int>(CreatedContainers.size())));
}

void PetSkinScrollList::EquipRefresh(Pet* target) {
  for (PetSkinItemContainer* row : CreatedContainers) row->EquipRefresh(target);
}

void PetSkinScrollList::OnSelectedSkin(PetSkinType type, int index) {
  if (OnSelectedSkinCallback) OnSelectedSkinCallback(type, index);
  // The index goes to the unselected rows too, so that the former choice can drop its mark.
  for (PetSkinItemContainer* row : CreatedContainers) row->OnSelectRefresh(index);
}

engine::GameObject* PetSkinScrollList::Build() {
  auto* list = pet_lists::MakeList<PetSkinScrollList>("PetSkinScrollList", PetSkinItemContainer::TemplatePath,
                                                      engine::ui::ListOrientation::Vertical, {440, 420});
  list->Text_ExistCounting = PopupTemplates::Text(list->transform(), "Text_ExistCounting", {0, 240, -1}, 28);
  return list->gameObject();
}

ENGINE_TEMPLATE(PetSkinScrollList::TemplatePath, PetSkinScrollList::Build);
