#pragma once
// The reward reveal. This first version takes the tap that the back key hands it; the reveal itself
// arrives with the reward effects.
#include "engine/Component.h"

class Effect_GetReward : public engine::Component {
 public:
  // A tap on the reveal (also what a back press counts as while it shows).
  void Touch();
  int touchCount = 0;
};
