#pragma once
// The timed price events and the pet-package sale windows of the operators' charts "Event" and
// "PurchaseEvent": whether an event runs, the price it makes of a base price, its badge text and
// time left, and the sale windows served to the lobby. One service object among the persistent
// objects of the loading scene.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "shop/ProductEventQueueClass.h"
#include "shop/QuillbitEvent.h"
#include "shop/QuillbitEventType.h"
#include "shop/QuillbitPurchaseEventType.h"

class QuillbitEventManager : public engine::Component {
 public:
  static QuillbitEventManager* Instance();

  // At most one event per kind.
  std::map<QuillbitEventType, QuillbitEvent> Events;
  // The sale windows, in the order the chart's rows were read.
  std::vector<std::pair<QuillbitPurchaseEventType, QuillbitEvent>> purchase_events;
  std::deque<ProductEventQueueClass> ShowEvtProductQueue;
  // Set while a "PurchaseEvent" download waits for its answer.
  bool DoDownloadPurchaseEvt = false;

  // Empties the events at once and downloads "Event" again; the answer refreshes the badges on screen.
  void DownLoadValues();
  // What the "Event" answer does (null: nothing).
  void OnEventChart(const engine::Json& rows);
  bool IsAvailable(QuillbitEventType type) const;
  // "x{0}" of a factor above 1, else "-{0}%" of the discount share; "" when none runs.
  std::string GetEventValueText(QuillbitEventType type) const;
  // The badge text of one event's value, the same on every badge.
  static std::string ValueText(float value);
  // Seconds from now to the end of that kind's event, running or not (negative once over); 0 without one.
  int RemainSeconds(QuillbitEventType type) const;
  // The base price without a running event of that kind; else the base times the factor (a value
  // above 1) or times 1 - the share, in single precision, rounded with halves to even.
  int ApplyPrice(QuillbitEventType type, int basePrice) const;

  // Unless one waits for its answer, empties the sale windows and downloads "PurchaseEvent".
  void DownLoadPurchaseValues();
  // What the "PurchaseEvent" answer does (null: no windows); the waiting requests are served.
  void OnPurchaseEventChart(const engine::Json& rows);
  // Fills the sale windows as an answer with those rows would.
  void SetPurchaseEvents(std::vector<std::pair<QuillbitPurchaseEventType, QuillbitEvent>> table);
  // Every sale window, in row order; before the chart has brought any, one request per kind waits.
  void GetAllPurchaseProductEvent(std::function<void(QuillbitPurchaseEventType, QuillbitEvent)> callback);
  // That kind's window. Waits while the chart's answer is outstanding; a kind the chart lacks is
  // answered with a window that never runs, since the lobby waits for each answer.
  void GetPurchaseProductEvent(QuillbitPurchaseEventType type, std::function<void(QuillbitEvent)> callback);
  // Serves the waiting requests in order; an error inside one does not stop the others.
  void ShowEvtProductDequeue();

  // A window that never runs, for a kind the chart does not hold.
  static QuillbitEvent NoWindow();

 private:
  const QuillbitEvent* Find(QuillbitEventType type) const;
  const QuillbitEvent* FindPurchase(QuillbitPurchaseEventType type) const;
  bool HoldsPurchase(QuillbitPurchaseEventType type) const { return FindPurchase(type) != nullptr; }
  void StartRefreshWatch();
  engine::Routine RefreshWatch(engine::DateTime end);
  static void RefreshBadges();
  static engine::Ref<QuillbitEventManager> cache_;
};
