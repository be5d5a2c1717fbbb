/*
 * Downloads the price events and the sale windows, keeps them in two separate tables and answers
 * questions about them. Price events go from DownLoadValues through OnEventChart into Events,
 * after which the badges are redrawn and a watch is set that downloads again when the next event
 * ends. Sale windows go from DownLoadPurchaseValues through OnPurchaseEventChart to
 * SetPurchaseEvents, which then answers the requests queued in the meantime. DoDownloadPurchaseEvt
 * marks a sale-window download in progress.
 */
#include "shop/QuillbitEventManager.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include "backend/BackendManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/text/Format.h"
#include "house/FurnitureSkinBtnContainer.h"
#include "house/MainUIManager.h"
#include "pets/PetUIManager.h"
#include "shell/Utilities.h"
#include "shop/Popup_Store.h"
#include "shop/QuillbitEventChart.h"
#include "shop/QuillbitEventIconSpawner.h"
#include "shop/QuillbitEventTimer.h"
#include "story/MasterNote_BuyingPet.h"
#include "story/Popup_WaitQuest.h"
#include "story/QuestUIItemContainer.h"
#include "tycoon_screens/Popup_TycoonItemPurchase.h"

engine::Ref<QuillbitEventManager> QuillbitEventManager::cache_;

// ---- Events.

engine::DateTime QuillbitEvent::ParseHour(std::string_view text) {
  const auto parsed = engine::DateTime::ParseExact(text, "yyyyMMddHH");
  return parsed ? *parsed : engine::DateTime(2000, 1, 1);
}

QuillbitEvent::QuillbitEvent(std::string_view start, std::string_view end, float value)
    : StartDate(ParseHour(start)), EndDate(ParseHour(end)), Value(value) {}

bool QuillbitEvent::IsAvailable() const {
  const engine::DateTime now = BackendManager::DateTimeNow();
  // The end is exclusive, so of two events where one ends at the hour the other starts, just the
  // later one runs at that hour.
  return now >= StartDate && now < EndDate;
}

QuillbitEventManager* QuillbitEventManager::Instance() { return engine::CachedInstance(cache_); }

// The result points into Events, so it must not be kept across DownLoadValues, which clears the
// table.
const QuillbitEvent* QuillbitEventManager::Find(QuillbitEventType type) const {
  const auto found = Events.find(type);
  return found == Events.end() ? nullptr : &found->second;
}

bool QuillbitEventManager::IsAvailable(QuillbitEventType type) const {
  const QuillbitEvent* event = Find(type);
  return event && event->IsAvailable();
}

std::string QuillbitEventManager::ValueText(float value) {
  // A value of 1.5 reads "x1.5" and 0.25 reads "-25%". Exactly 1 counts as a discount share and
  // reads "-100%", in line with the factor of 0 in ApplyPrice.
  if (value > 1.0f) return engine::Format("x{0}", value);
  return engine::Format("-{0}%", value * 100.0f);
}

std::string QuillbitEventManager::GetEventValueText(QuillbitEventType type) const {
  if (!IsAvailable(type)) return "";
  // Find cannot return null here, because IsAvailable has just found the same entry.
  return ValueText(Find(type)->Value);
}

int QuillbitEventManager::RemainSeconds(QuillbitEventType type) const {
  const QuillbitEvent* event = Find(type);
  if (!event) return 0;
  // Measured to the end whether or not the event is running: one that has not started includes the
  // time until its start, and one already over gives a negative number.
  const double seconds = engine::RoundSecondsHalfEven((event->EndDate - BackendManager::DateTimeNow()).TotalSeconds());
  // A span too long for an int is held at the nearest limit, since converting it directly would be
  // undefined.
  return engine::FitsInInt32(seconds) ? static_cast<int>(seconds) : (seconds < 0 ? INT32_MIN : INT32_MAX);
}

int QuillbitEventManager::ApplyPrice(QuillbitEventType type, int basePrice) const {
  if (!IsAvailable(type)) return basePrice;
  const float value = Find(type)->Value;
  // For a base price of 200, a value of 1.5 gives 300, and a value of 0.25 gives 0.75 * 200 = 150.
  const float factor = value > 1.0f ? value : 1.0f - value;
  return Utilities::RoundToInt(factor * static_cast<float>(basePrice));
}

void QuillbitEventManager::DownLoadValues() {
  // Emptied before the request goes out, so until the answer arrives no event is available and
  // ApplyPrice returns base prices.
  Events.clear();
  BackendManager* backend = BackendManager::Instance();
  if (!backend) return;
  // The answer may come after this object is gone, so the callback holds a Ref and checks it.
  engine::Ref<QuillbitEventManager> self(this);
  backend->GetChart("Event", [self](const engine::Json& rows) {
    if (QuillbitEventManager* manager = self.get()) manager->OnEventChart(rows);
  });
}

void QuillbitEventManager::OnEventChart(const engine::Json& rows) {
  if (!rows.is_array()) return;  // offline or refused: every price stays its base price
  const QuillbitEventChart::Reading reading = QuillbitEventChart::ReadEvents(rows);
  for (const QuillbitEventChart::Row& row : reading.rows) Events[static_cast<QuillbitEventType>(row.type)] = row.event;
  if (reading.stopped) {
    engine::Log::Error("QuillbitEventManager: chart \"Event\" row " + std::to_string(reading.stopRow) + ": " +
                       reading.stopReason);
    return;
  }
  StartRefreshWatch();
  RefreshBadges();
  if (QuillbitEventTimer* bubble = QuillbitEventTimer::Instance()) bubble->Release();
}

void QuillbitEventManager::StartRefreshWatch() {
  const engine::DateTime now = BackendManager::DateTimeNow();
  // 0 stands for "none found yet". With running events that have 3600 and 600 seconds left, the
  // watch is set for 600 seconds from now.
  double soonest = 0;
  for (const auto& [type, event] : Events) {
    if (!event.IsAvailable()) continue;
    const double left = (event.EndDate - now).TotalSeconds();
    if (left > 0 && (soonest == 0 || left < soonest)) soonest = left;
  }
  // Only running events end; one that starts later comes with the next download.
  if (soonest > 0) StartCoroutine(RefreshWatch(now.AddSeconds(soonest)));
}

engine::Routine QuillbitEventManager::RefreshWatch(engine::DateTime end) {
  // Compares the server clock with a fixed end about once a second instead of sleeping for the
  // whole span, so a change in that clock is noticed. The download that follows sets the next
  // watch through OnEventChart if an event is still running.
  while (true) {
    co_await engine::Seconds(1.0f);
    if (BackendManager::DateTimeNow() >= end) break;
  }
  DownLoadValues();
}

void QuillbitEventManager::RefreshBadges() {
  // Each screen is optional: a missing lobby or pet screen is skipped, and the loops below do
  // nothing when no object of their type is found.
  if (MainUIManager* lobby = MainUIManager::Instance(); lobby && lobby->eventIconSpawner) lobby->eventIconSpawner->SetIcons();
  QuillbitEventManager* self = Instance();
  if (PetUIManager* care = PetUIManager::Instance())
    care->PetCareEventIconActive(self && self->IsAvailable(QuillbitEventType::IncreasePetCareCandy));
  for (FurnitureSkinBtnContainer* button : engine::FindObjectsOfType<FurnitureSkinBtnContainer>()) button->SetDiscountIcon();
  for (MasterNote_BuyingPet* page : engine::FindObjectsOfType<MasterNote_BuyingPet>()) page->SetDiscountIcon();
  for (QuestUIItemContainer* card : engine::FindObjectsOfType<QuestUIItemContainer>()) card->SetDiscountIcon();
  for (Popup_WaitQuest* popup : engine::FindObjectsOfType<Popup_WaitQuest>()) popup->SetDiscountIcon();
  for (Popup_Store* store : engine::FindObjectsOfType<Popup_Store>()) store->SetDiscountIcon();
  for (Popup_TycoonItemPurchase* popup : engine::FindObjectsOfType<Popup_TycoonItemPurchase>()) popup->SetDiscountIcon();
}

// ---- Sale windows.

QuillbitEvent QuillbitEventManager::NoWindow() {
  // Start and end are equal, so IsAvailable is false at any time.
  return QuillbitEvent(engine::DateTime(2000, 1, 1), engine::DateTime(2000, 1, 1), 0.0f);
}

const QuillbitEvent* QuillbitEventManager::FindPurchase(QuillbitPurchaseEventType type) const {
  for (const auto& [kind, event] : purchase_events)
    if (kind == type) return &event;
  return nullptr;
}

void QuillbitEventManager::DownLoadPurchaseValues() {
  // A call during a running download is dropped, since that download's answer will serve the
  // waiting requests too. The flag goes up before GetChart, so SetPurchaseEvents can lower it even
  // if the answer comes at once.
  if (DoDownloadPurchaseEvt) return;
  DoDownloadPurchaseEvt = true;
  purchase_events.clear();
  BackendManager* backend = BackendManager::Instance();
  if (!backend) {
    // Without a backend an empty chart takes the normal path, which lowers the flag and answers
    // the queue.
    OnPurchaseEventChart(engine::Json());
    return;
  }
  engine::Ref<QuillbitEventManager> self(this);
  backend->GetChart("PurchaseEvent", [self](const engine::Json& rows) {
    if (QuillbitEventManager* manager = self.get()) manager->OnPurchaseEventChart(rows);
  });
}

void QuillbitEventManager::OnPurchaseEventChart(const engine::Json& rows) {
  const QuillbitEventChart::Reading reading = QuillbitEventChart::ReadPurchaseEvents(rows);
  std::vector<std::pair<QuillbitPurchaseEventType, QuillbitEvent>> table;
  for (const QuillbitEventChart::Row& row : reading.rows)
    if (!row.skipped) table.emplace_back(static_cast<QuillbitPurchaseEventType>(row.type), row.event);
  // A bad row still ends the download: the rows before it serve, and the waiting requests are
  // answered, so neither the flag nor the lobby's waits are left hanging.
  if (reading.stopped)
    engine::Log::Error("QuillbitEventManager: chart \"PurchaseEvent\" row " + std::to_string(reading.stopRow) + ": " +
                       reading.stopReason);
  SetPurchaseEvents(std::move(table));
}

void QuillbitEventManager::SetPurchaseEvents(std::vector<std::pair<QuillbitPurchaseEventType, QuillbitEvent>> table) {
  purchase_events = std::move(table);
  // The new table and the lowered flag must both be in place before the queue is served. With the
  // flag still up and an empty table, a callback that calls GetPurchaseProductEvent would be
  // queued again, and the loop in ShowEvtProductDequeue could go on without end.
  DoDownloadPurchaseEvt = false;
  ShowEvtProductDequeue();
}

void QuillbitEventManager::ShowEvtProductDequeue() {
  while (!ShowEvtProductQueue.empty()) {
    // Taken off the queue before its callback runs, because the callback may add further requests.
    // Those are served by this same loop.
    ProductEventQueueClass request = std::move(ShowEvtProductQueue.front());
    ShowEvtProductQueue.pop_front();
    if (!request.callback) continue;
    const QuillbitEvent* window = FindPurchase(request.type);
    // An exception is logged and goes no further, so one failing request does not keep those
    // behind it from being answered.
    try {
      request.callback(window ? *window : NoWindow());
    } catch (const std::exception& error) {
      engine::Log::Error(std::string("QuillbitEventManager: a sale-window request failed: ") + error.what());
    } catch (...) {
      engine::Log::Error("QuillbitEventManager: a sale-window request failed");
    }
  }
}

void QuillbitEventManager::GetAllPurchaseProductEvent(
    std::function<void(QuillbitPurchaseEventType, QuillbitEvent)> callback) {
  if (!callback) return;
  // With an empty table one request per listed kind is queued, whether or not a download is
  // running. This method starts none itself, so the answers come with the next SetPurchaseEvents.
  if (purchase_events.empty()) {
    engine::Ref<QuillbitEventManager> self(this);
    for (QuillbitPurchaseEventType type :
         {QuillbitPurchaseEventType::Reindeer, QuillbitPurchaseEventType::Fox, QuillbitPurchaseEventType::Ostrich})
      ShowEvtProductQueue.push_back({type, [self, type, callback](QuillbitEvent event) {
                                       // Only the kinds the chart holds, as when listed at once.
                                       if (self && self->HoldsPurchase(type)) callback(type, event);
                                     }});
    return;
  }
  for (const auto& [type, event] : purchase_events) callback(type, event);
}

void QuillbitEventManager::GetPurchaseProductEvent(QuillbitPurchaseEventType type,
                                                   std::function<void(QuillbitEvent)> callback) {
  if (!callback) return;
  // Waits just while a download is running and the table is empty. Otherwise the answer is
  // immediate, and a type not in the table gets the closed window from NoWindow.
  if (purchase_events.empty() && DoDownloadPurchaseEvt) {
    ShowEvtProductQueue.push_back({type, std::move(callback)});
    return;
  }
  const QuillbitEvent* window = FindPurchase(type);
  callback(window ? *window : NoWindow());
}
