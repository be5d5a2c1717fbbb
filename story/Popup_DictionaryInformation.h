#pragma once
// The dictionary's detail popup: name, note and story of an entry, with a pet's live model that
// plays one of its category's clips per touch, or the character's figure. It opens with the popup
// opening but is not counted among the open popups.
#include <string>
#include <vector>

#include "engine/Handlers.h"
#include "engine/Ref.h"
#include "pets/PetCV.h"
#include "shell/PopupManager.h"
#include "story/DictionaryType.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine
class PetAnimation;

class Popup_DictionaryInformation : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_DictionaryInformation";

  std::vector<engine::GameObject*> Go_DictionaryCharacters;
  std::vector<engine::GameObject*> Go_Characters;
  std::vector<engine::GameObject*> Go_Pets;
  engine::Transform* Tf_CharacterPivot = nullptr;
  engine::TextMesh* Text_Name = nullptr;
  engine::TextMesh* Text_Note = nullptr;
  engine::TextMesh* Text_Story = nullptr;
  engine::Ref<PetAnimation> MyPet;
  PETCATEGORY petCategory = PETCATEGORY::BigDog;
  bool DoingAnimation = false;

  void Initialize(DictionaryType type, int dic_index);
  void TouchCharacter();
  void Exit();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

  // The clips a touch picks from, by category.
  static const std::vector<std::string>& TouchClips(PETCATEGORY category);
  // The model's scale in the popup.
  static float ModelScale(PETCATEGORY category) { return category == PETCATEGORY::OthersBig ? 220.0f : 270.0f; }
};
