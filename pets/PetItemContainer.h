#pragma once
// A row of pet slots, shared by the owned-pet selector (one slot per row) and the adoption list (two).
#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/ListItem.h"

class PetItem;

class PetItemContainer : public engine::ui::ListItem {
 public:
  using engine::ui::ListItem::ListItem;

  // The row templates of the two lists.
  static constexpr const char* SingleTemplatePath = "Prefabs/Pets/PetItemContainer";
  static constexpr const char* DoubleTemplatePath = "Prefabs/Pets/PetItemContainer_Double";

  std::vector<PetItem*> Item;

  // Slot i shows indexes[i]; a slot past the list or given a negative kind is hidden. Without a list
  // nothing changes.
  void Initialize(std::function<void(int)> SelectCallback, const std::optional<std::vector<int>>& indexes);
  void Refresh(int main_selectedIndex);
  // The kind of the first slot (-1 without one).
  int FirstIndex() const;
};
