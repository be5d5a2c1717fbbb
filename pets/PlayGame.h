#pragma once
// Playing in care mode: a tap anywhere makes the pet play once, then hands back to care mode.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}
class PetAI;

class PlayGame : public engine::Component {
 public:
  engine::GameObject* Go_Ment = nullptr;
  engine::Ref<PetAI> CurrentPetAI;
  bool IsInit = false;
  bool IsPetAnimation = false;
  bool IsQuestMode = false;

  void Update() override;
  void Initialize(bool questMode, PetAI* currentPet);
};
