#pragma once
// One row of a dictionary list: two cells side by side.
#include <optional>
#include <vector>

#include "engine/ui/ListItem.h"
#include "story/DictionaryType.h"

class DictionaryItem;

class DictionaryItemContainer : public engine::ui::ListItem {
 public:
  using engine::ui::ListItem::ListItem;

  static constexpr const char* TemplatePath = "Prefabs/UI/DictionaryItemContainer";

  // The row itself, as the scroll list holds it.
  engine::ui::ListItem* UI_Container = this;
  std::vector<DictionaryItem*> Item;

  // Cell i shows indexes[i]; a cell past the list or given -1 is hidden. Without indexes nothing
  // changes.
  void Initialize(DictionaryType type, const std::optional<std::vector<int>>& indexes);
  // Initializes again every cell that is shown.
  void Refresh();
};
