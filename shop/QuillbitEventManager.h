#pragma once
// The timed price events.
//
// First version: the events held and the price rule over them, and the timed pet-package events
// with their chart download; the price events' chart download arrives with the live events.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "shop/QuillbitEvent.h"
#include "shop/QuillbitEventType.h"
#include "shop/QuillbitPurchaseEventType.h"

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

  // Requests the price events' chart again (first version: counts the requests).
  void DownLoadValues();
  int priceDownloads = 0;

  // Unless one runs, empties the pet-package table and downloads the chart "PurchaseEvent"; its
  // arrival answers the requests that waited for it.
  void DownLoadPurchaseValues();
  // Answers with the event of that kind; a kind the table lacks answers as an event that does not run.
  void GetPurchaseProductEvent(QuillbitPurchaseEventType type, std::function<void(QuillbitEvent)> callback);
  // Once per pet-package event held, in table order.
  void GetAllPurchaseProductEvent(std::function<void(QuillbitPurchaseEventType, QuillbitEvent)> callback);
  // Fills the table as a chart arrival would: the waiting requests are answered.
  void SetPurchaseEvents(std::vector<std::pair<QuillbitPurchaseEventType, QuillbitEvent>> table);

  std::vector<std::pair<QuillbitPurchaseEventType, QuillbitEvent>> purchaseEvents;
  bool purchaseDownloading = false;

 private:
  const QuillbitEvent* Running(QuillbitEventType type) const;
  QuillbitEvent PurchaseEventOf(QuillbitPurchaseEventType type) const;
  std::vector<std::pair<QuillbitPurchaseEventType, std::function<void(QuillbitEvent)>>> waiting_;
  std::vector<std::function<void(QuillbitPurchaseEventType, QuillbitEvent)>> waitingAll_;
  static engine::Ref<QuillbitEventManager> cache_;
};
