#pragma once
// The store. This first version is what the popup framework and the factory use: a plain component
// (not a counted popup) that blocks camera input itself, takes the back key ("Exit") and, when it
// closes, gives the currency bar and camera input back; its pages arrive with the shop subsystem.
#include <string>

#include "engine/Component.h"
#include "shop/StoreType.h"

class Popup_Store : public engine::Component {
 public:
  StoreType curStoreType = StoreType::Cash;
  std::string screenType;
  int initializeCount = 0;

  void Initialize(StoreType type, std::string screenType);
  void Exit();
  const engine::HandlerTable& Handlers() const override;
};
