#pragma once
// The furniture decoration screen of the house. First version: whether it is open, which the
// currency bar reads to name the screen; the screen itself arrives with decoration mode.
#include "engine/Component.h"

class FurnitureSkinUIManager : public engine::Component {
 public:
  static FurnitureSkinUIManager* Instance();

  // Decoration mode is open.
  bool IsOpenUI = false;

 private:
  static engine::Ref<FurnitureSkinUIManager> cache_;
};
