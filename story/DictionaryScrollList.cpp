/*
 * Fills a scroll list with two-cell rows for one dictionary family. Initialize asks Order for the
 * sequence and deals it out in pairs, while Refresh only redraws the rows already made, so a newly
 * found entry moves to the front at the next Initialize.
 */
#include "story/DictionaryScrollList.h"

#include "engine/GameObject.h"
#include "engine/ui/ScrollList.h"
#include "pets/PetListRows.h"
#include "story/DictionaryCV.h"
#include "story/DictionaryItemContainer.h"
#include "story/DictionaryManager.h"

std::vector<int> DictionaryScrollList::Order(DictionaryType type, bool existFirst) {
  const int count = DictionaryCV::FullCount(type);
  std::vector<int> order;
  order.reserve(static_cast<std::size_t>(count));
  if (existFirst)
    for (int i = 0; i < count; ++i)
      if (DictionaryManager::IsExist(type, i)) order.push_back(i);
  // With six entries of which 1 and 4 are found, the first pass gives 1, 4 and this one adds 0, 2,
  // 3, 5.
  for (int i = 0; i < count; ++i)
    if (!existFirst || !DictionaryManager::IsExist(type, i)) order.push_back(i);
  return order;
}

void DictionaryScrollList::Initialize() {
  if (ScList) ScList->ClearList(true);
  CreatedContainers.clear();
  const std::vector<int> order = Order(ListType, IsExistItemToFirst);
  for (std::size_t k = 0; k < order.size(); k += 2) {
    auto* row = pet_lists::AppendRow(ScList, CreatedContainers, RowTemplate);
    if (!row) break;
    // An odd count leaves the last row with -1, which hides its right cell.
    row->Initialize(ListType, std::vector<int>{order[k], k + 1 < order.size() ? order[k + 1] : -1});
  }
  if (ScList) ScList->UpdateCamera();
}

void DictionaryScrollList::Refresh() {
  for (DictionaryItemContainer* row : CreatedContainers) row->Refresh();
}

DictionaryScrollList* DictionaryScrollList::Build(engine::Transform* parent, std::string name, DictionaryType type) {
  auto* list = pet_lists::MakeList<DictionaryScrollList>(name.c_str(), DictionaryItemContainer::TemplatePath,
                                                         engine::ui::ListOrientation::Vertical, {360, 520});
  list->ListType = type;
  list->transform()->SetParent(parent, false);
  return list;
}
