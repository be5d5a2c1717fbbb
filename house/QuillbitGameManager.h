#pragma once
// The house scene's start. First version: a fresh popup count, and the scene's lobby, camera and the
// pets' walk grid; the house itself (furniture, pets, music) arrives with the house and lobby.
#include "engine/Component.h"

class QuillbitGameManager : public engine::Component {
 public:
  // Set by the logo scene: the next entry into the house shows the title and waits for a touch.
  static inline bool IsApplicationStart = false;

  static QuillbitGameManager* Instance();

  void Initialize();
  void Start() override;

  static void BuildScene();

 private:
  static engine::Ref<QuillbitGameManager> cache_;
};
