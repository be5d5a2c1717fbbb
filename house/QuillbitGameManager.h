#pragma once
// The house scene's start: a fresh popup count, one walking pet per owned pet in its accessories,
// the furniture interactions and at most one care bubble. The rest of the house start (map blocks,
// music) arrives with the house and lobby.
#include "engine/Component.h"

class QuillbitGameManager : public engine::Component {
 public:
  // Set by the logo scene: the next entry into the house shows the title and waits for a touch.
  static inline bool IsApplicationStart = false;

  static QuillbitGameManager* Instance();

  void Initialize();
  void Start() override;
  // Deals the care bubbles again: at most one pet with an undone care shows one; true hides all.
  void SetPetActionIcon(bool setoffFlag);

  static void BuildScene();

 private:
  void SpawnPets();

  static engine::Ref<QuillbitGameManager> cache_;
};
