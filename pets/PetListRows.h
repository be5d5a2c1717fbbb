#pragma once
// What the pet and accessory lists share: a list object with its scroll list child, and a row made
// from the template and put at the end of the list.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/ScrollList.h"

namespace pet_lists {

// A root `name` with the list component T, its row template and a scroll list child "ScList".
template <typename T>
T* MakeList(const char* name, std::string rowTemplate, engine::ui::ListOrientation orientation, engine::Vec2 view) {
  auto* root = engine::GameObject::Create(name);
  auto* list = root->AddComponent<T>();
  list->RowTemplate = std::move(rowTemplate);
  auto* scroll = engine::GameObject::Create("ScList", root->transform());
  list->ScList = scroll->AddComponent<engine::ui::ScrollList>(orientation);
  list->ScList->SetViewableArea(view.x, view.y);
  return list;
}

// A row from the template appended to the list and to `rows`, or null when the template gave none.
template <typename Row>
Row* AppendRow(engine::ui::ScrollList* list, std::vector<Row*>& rows, const std::string& rowTemplate) {
  auto* row = engine::Resources::Instantiate<Row>(rowTemplate);
  if (!row) return nullptr;
  if (list) list->InsertItem(row, static_cast<int>(rows.size()));
  rows.push_back(row);
  return row;
}

}  // namespace pet_lists
