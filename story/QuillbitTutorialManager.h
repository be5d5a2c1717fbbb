#pragma once
// The guided tutorial overlay. This first version only says whether a tutorial runs (the back key is
// ignored while one does); the overlay itself arrives with the story subsystem.
#include "engine/Component.h"

class QuillbitTutorialManager : public engine::Component {
 public:
  static QuillbitTutorialManager* Instance();
  bool DoingTutorial = false;
  // Stops the overlay: its routines end, no tutorial counts as running (the soft restart).
  void ForceQuit();
};
