#pragma once
// The currency bar, made in the loading scene and kept across scenes.
//
// First version: what the profile calls. The bar's groups, counting and layouts arrive with the
// house and lobby.
#include "engine/Component.h"

class TopInfoBar : public engine::Component {
 public:
  static TopInfoBar* Instance();

  // Restarts the infinite-energy countdown display.
  void SetInfinityTimer();
  int infinityTimerStarts = 0;

 private:
  static engine::Ref<TopInfoBar> cache_;
};
