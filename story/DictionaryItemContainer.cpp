/*
 * Builds the two-cell row under its template path and gives each cell the dictionary index it
 * shows, switching off a cell that has none.
 */
#include "story/DictionaryItemContainer.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "story/DictionaryItem.h"

namespace {

constexpr float CellWidth = 170;

engine::GameObject* BuildRow() {
  auto* root = engine::GameObject::Create("DictionaryItemContainer");
  auto* row = root->AddComponent<DictionaryItemContainer>(engine::Vec2{2 * CellWidth, 200});
  // The cells sit at x = -85 and +85, so the pair is centred in the 340 wide row.
  for (int i = 0; i < 2; ++i)
    row->Item.push_back(
        DictionaryItem::Build(root->transform(), "Item" + std::to_string(i), {(i - 0.5f) * CellWidth, 0, 0}));
  return root;
}
ENGINE_TEMPLATE(DictionaryItemContainer::TemplatePath, BuildRow);

}  // namespace

void DictionaryItemContainer::Initialize(DictionaryType type, const std::optional<std::vector<int>>& indexes) {
  if (!indexes) return;
  for (std::size_t i = 0; i < Item.size(); ++i) {
    DictionaryItem* cell = Item[i];
    if (!cell) continue;
    const bool shown = i < indexes->size() && (*indexes)[i] != -1;
    cell->gameObject()->SetActive(shown);
    if (shown) cell->Initialize(type, (*indexes)[i]);
  }
}

void DictionaryItemContainer::Refresh() {
  // A cell switched off by Initialize may still carry an older index, so it is passed over.
  for (DictionaryItem* cell : Item)
    if (cell && cell->gameObject()->activeSelf()) cell->Refresh();
}
