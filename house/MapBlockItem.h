#pragma once
// The sign of a locked area of the house. First version: the tap that shows what opens it; the
// locked areas themselves arrive with the house layout.
#include "engine/Component.h"

class MapBlockItem : public engine::Component {
 public:
  void ShowEffect() { ++effectShows; }
  int effectShows = 0;
};
