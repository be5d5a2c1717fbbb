#pragma once
// One portrait slot of the dialogue: the heroine with her faces, the other story characters, or a
// live pet model for a pet speaker.
#include <vector>

#include "engine/Component.h"

namespace engine {
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class PetAnimation;

class TalkSequenceCharacter : public engine::Component {
 public:
  // Characters 0 (the heroine) and 5 (a pet) have no entry in Ps_Characters.
  static constexpr int HeroineCharacter = 0;
  static constexpr int PetCharacter = 5;

  engine::ui::PackedSprite* Ps_Jane = nullptr;
  // Characters 1, 2, 3, 4, 6, 7, ... in that order.
  std::vector<engine::ui::PackedSprite*> Ps_Characters;
  engine::Transform* Tf_PetParent = nullptr;
  int CurSetPetNumber = -1;
  PetAnimation* PetAnim = nullptr;

  void ShowCharacter(int character, int face, int petNumber, bool isRight);
  void HideCharacter();
  // The model scale of a pet speaker by its size class.
  static float PetScale(int petNumber);
  // Portraits are larger on screens narrower than 1.5 : 1; the template calls this once built.
  void FitPortraitsToScreen();

 private:
  void DestroyPet();
};
