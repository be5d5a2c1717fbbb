#pragma once
// Feeding in care mode: a tap sets the food bowl out beside the pet, and each animation event of
// the bowl starts the pet's eating; its end hands back to care mode.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine
class PetAI;

class FoodGame : public engine::Component {
 public:
  engine::GameObject* Go_FoodBowlParent = nullptr;
  engine::SkeletonAnimation* Sk_FoodBowl = nullptr;
  engine::GameObject* Go_GuideText = nullptr;
  engine::Ref<PetAI> CurrentPetAI;
  bool IsInit = false;
  bool IsPetAnimation = false;
  bool IsQuestMode = false;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  void Initialize(bool questMode, PetAI* currentPet);

 private:
  void SetBowl();
  int eventListener_ = 0;
  int completeListener_ = 0;
  bool listening_ = false;
};
