#pragma once
// The special sale offer.
// First version: it opens and closes (the back key closes it too); its content arrives with its own
// subsystem.
#include "shell/PlainPopup.h"

class Popup_SpecialSale : public PlainPopup {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_SpecialSale";
};
