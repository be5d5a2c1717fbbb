#pragma once
// Furniture that always shows its opened look: "done" on its own animator at start.
#include "engine/Component.h"

class ForcedOpenFurniture : public engine::Component {
 public:
  void Start() override;
};
