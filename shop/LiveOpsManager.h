#pragma once
// The live-ops event's scene manager.
//
// First version: only its presence, which tells the screens that they stand in the live-ops scene;
// the event's board and flow arrive with the live-ops scene.
#include "engine/Component.h"

class LiveOpsManager : public engine::Component {
 public:
  // The manager of the scene, or nothing outside the live-ops scene.
  static LiveOpsManager* Instance();
};
