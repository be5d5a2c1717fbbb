#pragma once
// For unattended runs (--tap-title, developer builds only): touches the house title once it takes
// touches and confirms the login recommendation when it shows. It lives on its own persistent
// object and looks once a frame.
#include "engine/Component.h"
#include "engine/Ref.h"

class MainUIManager;

namespace app {

class TitleTapper : public engine::Component {
 public:
  void Update() override;
  static TitleTapper* Install();
  int touches = 0;
  int confirmed = 0;

 private:
  // The frame of a touch that has begun and not yet ended.
  bool touching_ = false;
  // The lobby whose title was touched: a later title (after the soft restart) is touched again.
  engine::Ref<MainUIManager> touchedLobby_;
};

}  // namespace app
