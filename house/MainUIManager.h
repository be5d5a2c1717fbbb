#pragma once
// The lobby screen of the house scene.
//
// First version: the treat dispenser badge the profile refreshes. The lobby's buttons and popups
// arrive with the house and lobby.
#include "engine/Component.h"

class MainUIManager : public engine::Component {
 public:
  static MainUIManager* Instance();

  // Runs the dispenser tick and shows the badge while treats wait, when the CureOne booster is open.
  void SetTreatDispenserAlert();
  bool treatDispenserAlert = false;

 private:
  static engine::Ref<MainUIManager> cache_;
};
