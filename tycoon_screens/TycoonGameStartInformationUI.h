#pragma once
// The start banner of a tycoon run (the goal and the chapter's characters), made while the loading
// curtain is closed and played once it has opened.
//
// First version: it records that it was set up and played, and after its show and slide-out starts the
// session and goes; the banner's art and motion arrive with the tycoon screens.
#include "engine/Component.h"
#include "engine/Routine.h"

class TycoonGameStartInformationUI : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/TycoonGameStartInformation";

  void Initialize() { initialized = true; }
  // The goal stays in view this long, then the banner slides away.
  static constexpr float ShowSeconds = 2.2f;
  static constexpr float SlideSeconds = 0.3f;

  // Shows the banner; once it has slid away the session starts and the banner is destroyed.
  void Play();

  bool initialized = false;
  int playCount = 0;
};
