#pragma once
// The furniture interaction points of a house scene: which are open, putting pets on them at scene
// start, choosing one for a resting pet's visit, and the quest runner's and care mode's ways to
// start and end a pet's use of one.
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "pets/PetCV.h"

namespace engine {
class GameObject;
}
class PetAI;
class PetInteractionItem;

class PetInteractionManager : public engine::Component {
 public:
  static PetInteractionManager* Instance();

  std::vector<PetInteractionItem*> Items;

  // Opens points by cleared quests (the visited player's when friendScene), then puts about half
  // of the scene's pets straight onto a point.
  void Initialize(bool friendScene);
  void SetValidInteraction();
  void SetValidFriendSceneInteraction();
  void FurnitureOpen(int questNumber);
  // An open, free, unreserved point that accepts the category, in at most a few draws; or null.
  PetInteractionItem* GetRandomInteractionPoint(PETCATEGORY category);
  // Puts the pet straight onto a random open free point (never the other animals).
  void SetInteraction(PetAI* target);
  void CancelInteraction(PetAI* pet, bool endRun);
  void AllCancelInteraction();
  // The quest's first free point starts sequence 0 with the pet, open or not.
  void SetForcedInteraction(int questNumber, PetAI* targetPet);
  bool IsAllFurnitureUse() const;
  bool IsFurnitureUse(int questNumber) const;

  // The registry object with one point per entry of the layout's "interactionPoints", placed on
  // the grid of the layout's floor centred on `origin`.
  static engine::GameObject* Build(const engine::Json& layout, engine::Vec3 origin);

 private:
  bool AnyOpenFree() const;
  static engine::Ref<PetInteractionManager> cache_;
};
