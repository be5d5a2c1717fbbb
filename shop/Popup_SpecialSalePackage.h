#pragma once
// The timed pet-package offer of one kind, shown with its event's period.
// First version: it opens and closes (the back key closes it too); its content arrives with its own
// subsystem.
#include "engine/DateTime.h"
#include "shell/PlainPopup.h"
#include "shop/QuillbitPurchaseEventType.h"

class Popup_SpecialSalePackage : public PlainPopup {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_SpecialSalePackage";
  QuillbitPurchaseEventType type = QuillbitPurchaseEventType::Reindeer;
  engine::DateTime startDate;
  engine::DateTime endDate;
};
