#include "shop/QuillbitEventManager.h"

#include "backend/BackendManager.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "shell/Utilities.h"

engine::Ref<QuillbitEventManager> QuillbitEventManager::cache_;

bool QuillbitEvent::IsAvailable() const {
  const engine::DateTime now = BackendManager::DateTimeNow();
  return now >= StartDate && now < EndDate;
}

QuillbitEventManager* QuillbitEventManager::Instance() { return engine::CachedInstance(cache_); }

const QuillbitEvent* QuillbitEventManager::Running(QuillbitEventType type) const {
  for (const QuillbitEvent& event : events)
    if (event.type == type && event.IsAvailable()) return &event;
  return nullptr;
}

int QuillbitEventManager::ApplyPrice(QuillbitEventType type, int basePrice) const {
  const QuillbitEvent* event = Running(type);
  if (!event) return basePrice;
  const float factor = event->value > 1.0f ? event->value : 1.0f - event->value;
  return Utilities::RoundToInt(static_cast<float>(basePrice) * factor);
}

bool QuillbitEventManager::IsAvailable(QuillbitEventType type) const { return Running(type) != nullptr; }

std::string QuillbitEventManager::GetEventValueText(QuillbitEventType type) const {
  const QuillbitEvent* event = Running(type);
  if (!event) return "";
  if (event->value > 1.0f) {
    // A factor such as 2 or 1.5, without trailing zeros.
    std::string number = std::to_string(event->value);
    number.erase(number.find_last_not_of('0') + 1);
    if (!number.empty() && number.back() == '.') number.pop_back();
    return "x" + number;
  }
  return "-" + std::to_string(Utilities::RoundToInt(event->value * 100.0f)) + "%";
}

void QuillbitEventManager::DownLoadValues() { ++priceDownloads; }

void QuillbitEventManager::DownLoadPurchaseValues() {
  if (purchaseDownloading) return;
  purchaseDownloading = true;
  purchaseEvents.clear();
  BackendManager* backend = BackendManager::Instance();
  if (!backend) {
    SetPurchaseEvents({});
    return;
  }
  engine::Ref<QuillbitEventManager> self(this);
  backend->GetChart("PurchaseEvent", [self](const engine::Json& rows) {
    QuillbitEventManager* manager = self.get();
    if (!manager) return;
    std::vector<std::pair<QuillbitPurchaseEventType, QuillbitEvent>> table;
    if (rows.is_array()) {
      for (const engine::Json& row : rows) {
        const int type = static_cast<int>(engine::json::TypedNumber(row, "type", -1));
        // The chart writes its dates to the hour.
        const auto start = engine::DateTime::ParseExact(engine::json::TypedString(row, "start"), "yyyyMMddHH");
        const auto end = engine::DateTime::ParseExact(engine::json::TypedString(row, "end"), "yyyyMMddHH");
        if (type < 0 || type > 2 || !start || !end) {
          engine::Log::Warning("QuillbitEventManager: a pet-package row does not read: " + row.dump());
          continue;
        }
        QuillbitEvent event;
        event.StartDate = *start;
        event.EndDate = *end;
        table.emplace_back(static_cast<QuillbitPurchaseEventType>(type), event);
      }
    }
    manager->SetPurchaseEvents(std::move(table));
  });
}

void QuillbitEventManager::SetPurchaseEvents(std::vector<std::pair<QuillbitPurchaseEventType, QuillbitEvent>> table) {
  purchaseEvents = std::move(table);
  purchaseDownloading = false;
  auto waiting = std::move(waiting_);
  auto waitingAll = std::move(waitingAll_);
  waiting_.clear();
  waitingAll_.clear();
  for (auto& [type, callback] : waiting) callback(PurchaseEventOf(type));
  for (auto& callback : waitingAll) GetAllPurchaseProductEvent(std::move(callback));
}

QuillbitEvent QuillbitEventManager::PurchaseEventOf(QuillbitPurchaseEventType type) const {
  for (const auto& [kind, event] : purchaseEvents)
    if (kind == type) return event;
  // A period that has ended long ago: never running.
  QuillbitEvent none;
  none.StartDate = engine::DateTime(2000, 1, 1);
  none.EndDate = engine::DateTime(2000, 1, 1);
  return none;
}

void QuillbitEventManager::GetPurchaseProductEvent(QuillbitPurchaseEventType type,
                                                   std::function<void(QuillbitEvent)> callback) {
  if (!callback) return;
  if (purchaseDownloading) {
    waiting_.emplace_back(type, std::move(callback));
    return;
  }
  callback(PurchaseEventOf(type));
}

void QuillbitEventManager::GetAllPurchaseProductEvent(
    std::function<void(QuillbitPurchaseEventType, QuillbitEvent)> callback) {
  if (!callback) return;
  if (purchaseDownloading) {
    waitingAll_.push_back(std::move(callback));
    return;
  }
  for (const auto& [type, event] : purchaseEvents) callback(type, event);
}
