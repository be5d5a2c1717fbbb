/*
 * Builds rows of one or two pet slots and hands each slot its kind and the shared click callback.
 * The lists create rows through the two registered templates, then call Initialize and later
 * Refresh.
 */
#include "pets/PetItemContainer.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "pets/PetItem.h"

namespace {

engine::GameObject* BuildRow(int slots) {
  auto* root = engine::GameObject::Create("PetItemContainer");
  auto* row = root->AddComponent<PetItemContainer>(engine::Vec2{160.0f * static_cast<float>(slots), 160});
  for (int i = 0; i < slots; ++i) {
    // Centres the slots on the row: two stand at x -80 and 80, a single one at 0.
    const float x = (static_cast<float>(i) - static_cast<float>(slots - 1) / 2) * 160;
    row->Item.push_back(PetItem::Build(root->transform(), "Item" + std::to_string(i), {x, 0, 0}));
  }
  return root;
}
ENGINE_TEMPLATE(PetItemContainer::SingleTemplatePath, [] { return BuildRow(1); });
ENGINE_TEMPLATE(PetItemContainer::DoubleTemplatePath, [] { return BuildRow(2); });

}  // namespace

void PetItemContainer::Initialize(std::function<void(int)> SelectCallback,
                                  const std::optional<std::vector<int>>& indexes) {
  if (!indexes) return;
  for (std::size_t i = 0; i < Item.size(); ++i) {
    PetItem* slot = Item[i];
    if (!slot) continue;
    // The size is tested first so that a short list is never read past its end: two slots with the
    // list {4} show kind 4 and hide the second.
    if (i >= indexes->size() || (*indexes)[i] < 0) {
      slot->gameObject()->SetActive(false);
      continue;
    }
    slot->Initialize((*indexes)[i], SelectCallback);
  }
}

void PetItemContainer::Refresh(int main_selectedIndex) {
  for (PetItem* slot : Item)
    if (slot) slot->Refresh(main_selectedIndex);
}

// Also -1 while the first slot has not been given a kind.
int PetItemContainer::FirstIndex() const { return Item.empty() || !Item[0] ? -1 : Item[0]->PetIndex(); }
