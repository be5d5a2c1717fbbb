#pragma once
// One furniture interaction point of the house: furniture where a pet rests and poses, a toy that a
// dog bites or a tower that a cat scratches. While a pet uses it the point plays a scripted sequence
// of clips and waits on the pet's model, then lets the pet leave from its start node at a run.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "pets/InteractionItemType.h"
#include "pets/PetCV.h"

namespace engine {
class Transform;
}
class Node;
class PetAI;

class PetInteractionItem : public engine::Component {
 public:
  engine::Vec2 interactionStartPoint;
  int layer = 0;
  bool IsForcedPetFlipLeft = false;
  bool IsForcedPetFlipRight = false;
  engine::Transform* Tf_BiteTarget = nullptr;
  engine::Transform* Tf_BiteParent = nullptr;
  engine::Vec3 biteTargetWaitPos;
  int MyQuestNumber = 0;
  InteractionItemType MyType = InteractionItemType::Normal;
  std::vector<PETCATEGORY> UsePossibleCategories;
  bool IsOpen = false;
  bool IsReservation = false;
  engine::Ref<PetAI> usingPet;

  void SetOpen(bool isOpen) { IsOpen = isOpen; }
  bool IsUseValid(PETCATEGORY category) const;
  // The grid node where a pet arrives and leaves.
  Node* InteractionStartNode() const;

  // -1 draws a sequence; else 0..2 on a Normal point, 0..1 on a Toy or Tower point.
  void SetInteraction(PetAI* target, int interactionNumber);
  void SetNormalInteraction(int interactionNumber);
  void SetToyInteraction(int interactionNumber);
  void SetTowerInteraction(int interactionNumber);

  engine::Routine NormalInteraction1(bool IsDog);
  engine::Routine NormalInteraction2(bool IsDog);
  engine::Routine NormalInteraction3(bool IsDog);
  engine::Routine ToyInteraction1();
  engine::Routine ToyInteraction2();
  engine::Routine TowerInteraction1();
  engine::Routine TowerInteraction2();

  // The normal end: the pet leaves from the start node at a run.
  void ExitInteraction();
  // Ends a sequence at once; the pet itself is its caller's.
  void CancelInteraction();
  void ResetBiteTarget();

 private:
  bool UsingDog() const;
  // The length of a clip of the using pet's model.
  float D(const char* clip) const;
  // A clip played `count` times in a row (once without a count), then waited for.
  engine::Routine Play(const char* clip, int count);
  engine::Routine Cute(bool sitAfter);
  void Pose(int pose);
  void ToyToMouth();
};
