#pragma once
// The pet factory of the house scenes: the walking pets of the house and of a visited house. Bare
// models and interface graphics of a kind are made in any scene (the loading curtain, popups, the
// tycoon customers), so those two calls need no factory in the scene.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SkeletonGraphic;
}
class Pet;
class PetAI;
class PetAnimation;

class QuillbitGenerator : public engine::Component {
 public:
  // The scene's factory; none outside the house scenes.
  static QuillbitGenerator* Instance();

  // The walking pet of a roster entry at a position in the house, started; none when the developer
  // switch hides the pet's kind.
  PetAI* CreatePetAI(Pet& p, engine::Vec3 pos);
  // A pet of a visited house wearing the given accessories (-1: none of that type).
  void CreatePetAIFriendMode(int index, engine::Vec3 pos, int hatIndex, int necklaceIndex, int glasseIndex);

  // A new model of the kind (clamped into 0..38), its special particles off unless asked for.
  static PetAnimation* GetInstantiatedPetAnimation(int pet_index, bool showSpecialParticle);
  // A new interface graphic of the kind (clamped likewise).
  static engine::SkeletonGraphic* GetInstantiatedPetGraphic(int pet_index);

  // The plain stored integer that, when 0 or less, keeps a kind out of the house (cheat scene).
  static std::string HiddenKindKey(int kind);
  static bool IsHiddenKind(int kind);

  static engine::GameObject* BuildPetGraphic(int kind);

 private:
  PetAI* Spawn(engine::Vec3 pos);
  static int ClampKind(int pet_index);
};
