#include "shop/QuillbitEventManager.h"

#include "backend/BackendManager.h"
#include "engine/Engine.h"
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
