#pragma once
// Scales its object to the screen once, when the object is made.
#include "engine/Component.h"

class ResolutionScale : public engine::Component {
 public:
  bool IsBackGround = false;
  bool IsXScale = false;
  bool IsPopup_ForPad = false;
  bool IsSetOriginalSize = false;

  void Awake() override;
};
