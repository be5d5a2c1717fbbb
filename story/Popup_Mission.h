#pragma once
// The daily and weekly missions.
// First version: it opens and closes (the back key closes it too); its content arrives with its own
// subsystem.
#include "shell/PlainPopup.h"

class Popup_Mission : public PlainPopup {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_Mission";
};
