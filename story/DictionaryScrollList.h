#pragma once
// One dictionary list (pets or characters) as rows of two cells; with IsExistItemToFirst the
// entries the player has come first. Every Initialize destroys the rows and builds them again.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "story/DictionaryType.h"

namespace engine::ui {
class ScrollList;
}
class DictionaryItemContainer;

class DictionaryScrollList : public engine::Component {
 public:
  engine::ui::ScrollList* ScList = nullptr;
  DictionaryType ListType = DictionaryType::Pet;
  bool IsExistItemToFirst = true;
  std::string RowTemplate;
  std::vector<DictionaryItemContainer*> CreatedContainers;

  void Initialize();
  void Refresh();

  // The dictionary indexes in the order the list shows them.
  static std::vector<int> Order(DictionaryType type, bool existFirst);
  // A list object of that family under `parent`, rows from the dictionary row template.
  static DictionaryScrollList* Build(engine::Transform* parent, std::string name, DictionaryType type);
};
