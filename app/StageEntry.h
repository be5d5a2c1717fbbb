#pragma once
// For unattended runs (--stage S-U, developer builds only): once start-up has reached the house and
// its curtain has gone, enters the stage as the start screen's play button does (the session
// flags, then the curtain to the chapter scene). It lives on its own persistent object, looks once a
// frame and acts once.
#include "engine/Component.h"

namespace app {

class StageEntry : public engine::Component {
 public:
  int stageIndex = 0;
  int subIndex = 0;
  bool entered = false;

  void Update() override;
  static StageEntry* Install(int stageIndex, int subIndex);
};

}  // namespace app
