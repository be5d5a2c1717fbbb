#pragma once
// Washing in care mode: outside quest mode the pet first walks into the bathroom; a tap then soaps
// and showers it, and the shower's end hands back to care mode.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine
class PetAI;

class WashGame : public engine::Component {
 public:
  // The bathroom and the door the pet walks through.
  static constexpr int BathroomX = 34, BathroomY = 22, DoorX = 34, DoorY = 25;

  engine::SkeletonAnimation* Sk_Wash = nullptr;
  engine::GameObject* Go_GuideText = nullptr;
  engine::Ref<PetAI> CurrentPetAI;
  bool IsInit = false;
  bool IsQuestMode = false;

  void Start() override;
  void Update() override;
  void Initialize(bool questMode, PetAI* currentPet);

 private:
  engine::Routine GoToBathroom();
  engine::Routine Wash();
  bool arrived_ = false;
};
