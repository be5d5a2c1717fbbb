#pragma once
// The house's grid-button handlers that belong to no other object.
#include "engine/Component.h"

class GridUIManager : public engine::Component {
 public:
  static GridUIManager* Instance();

  const engine::HandlerTable& Handlers() const override;
  // A handler a grid button can name; it only writes a debug line.
  void TouchBus();

 private:
  static engine::Ref<GridUIManager> cache_;
};
