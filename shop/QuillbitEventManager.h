#pragma once
// The timed price events.
//
// First version: the events held (the chart download arrives with the live events) and the price
// rule over them.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "shop/QuillbitEvent.h"
#include "shop/QuillbitEventType.h"

class QuillbitEventManager : public engine::Component {
 public:
  static QuillbitEventManager* Instance();

  // The price after the running event of that kind; the base price when none runs. A value above 1
  // multiplies, any other value takes its share off; both rounded, halves to even.
  int ApplyPrice(QuillbitEventType type, int basePrice) const;
  // True while an event of that kind runs.
  bool IsAvailable(QuillbitEventType type) const;
  // The running event's badge text: "x{0}" for a factor above 1, else "-{0}%" of the share; "" when
  // none runs.
  std::string GetEventValueText(QuillbitEventType type) const;

  // The downloaded events, in chart order.
  std::vector<QuillbitEvent> events;

 private:
  const QuillbitEvent* Running(QuillbitEventType type) const;
  static engine::Ref<QuillbitEventManager> cache_;
};
