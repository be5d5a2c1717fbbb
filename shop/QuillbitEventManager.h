#pragma once
// The running timed price events.
//
// First version: no events are downloaded yet, so prices pass unchanged and no event runs.
#include "engine/Component.h"
#include "shop/QuillbitEventType.h"

class QuillbitEventManager : public engine::Component {
 public:
  static QuillbitEventManager* Instance();

  // The price after the running event of that kind; the base price when none runs.
  int ApplyPrice(QuillbitEventType type, int basePrice) const;
  // True while a downloaded event of that kind runs.
  bool IsAvailable(QuillbitEventType type) const;

 private:
  static engine::Ref<QuillbitEventManager> cache_;
};
