#pragma once
// The note book's Dictionary page: the pet and character lists with their switch buttons and new
// marks. While the page is initialised it answers every dictionary confirmation by refreshing its
// marks and the note book's tab mark.
#include <functional>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class DictionaryScrollList;

class MasterNote_Dictionary : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/MasterNote/MasterNote_Dictionary";

  // Animation 1 is the selected look, 0 the other.
  engine::ui::PackedSprite* Ps_PetListBtn = nullptr;
  engine::ui::PackedSprite* Ps_CharacterListBtn = nullptr;
  engine::GameObject* Go_PetAlert = nullptr;
  engine::GameObject* Go_CharacterAlert = nullptr;
  DictionaryScrollList* PetList = nullptr;
  DictionaryScrollList* CharacterList = nullptr;
  bool IsInit = false;
  std::function<void()> AlertCallback;

  void Initialize(std::function<void()> alertCallback);
  void SelectPetList();
  void SelectPetListUI();
  void SelectCharacterListUI();
  void SetAlert();
  void Close();
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  void ShowList(bool pets);
  bool registeredCallback_ = false;
};
