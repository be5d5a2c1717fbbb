#pragma once
// The start banner of a tycoon run (the goal and the chapter's characters), made while the loading
// curtain is closed and played once it has opened.
//
// First version: it records that it was set up and played; the banner's art and motion arrive with
// the tycoon screens.
#include "engine/Component.h"

class TycoonGameStartInformationUI : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Tycoon/TycoonGameStartInformation";

  void Initialize() { initialized = true; }
  void Play() { ++playCount; }

  bool initialized = false;
  int playCount = 0;
};
