#pragma once
// A sale-window request waiting for the "PurchaseEvent" chart.
#include <functional>

#include "shop/QuillbitEvent.h"
#include "shop/QuillbitPurchaseEventType.h"

struct ProductEventQueueClass {
  QuillbitPurchaseEventType type = QuillbitPurchaseEventType::Reindeer;
  std::function<void(QuillbitEvent)> callback;
};
