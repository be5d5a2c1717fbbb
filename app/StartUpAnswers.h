#pragma once
// For unattended runs (--accept-terms): answers the two questions of the first start as a player
// would, ticking both consent boxes and confirming, and declining the notification offer. It
// lives on its own persistent object and looks once a frame.
#include "engine/Component.h"

namespace app {

class StartUpAnswers : public engine::Component {
 public:
  void Update() override;
  static void Install();
  int answered = 0;
};

}  // namespace app
