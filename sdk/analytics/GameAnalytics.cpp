/*
 * Appends each start and each event to plain in-memory lists, turning the three kinds of event
 * into one record type whose unused fields stay empty or zero. The lists have no lock, so calls
 * must not overlap between threads.
 */
#include "sdk/analytics/GameAnalytics.h"

namespace sdk {
namespace {
std::vector<std::string> initializations;
std::vector<GameAnalyticsEvent> events;
}  // namespace

void GameAnalytics::Initialize(const std::string& objectName) { initializations.push_back(objectName); }
std::vector<std::string> GameAnalytics::Initializations() { return initializations; }

void GameAnalytics::AddDesignEvent(const std::string& eventId) {
  events.push_back({GameAnalyticsKind::Design, eventId, std::nullopt, "", "", 0, "", ""});
}

void GameAnalytics::AddDesignEvent(const std::string& eventId, float value) {
  events.push_back({GameAnalyticsKind::Design, eventId, value, "", "", 0, "", ""});
}

void GameAnalytics::AddResourceEvent(const std::string& flow, const std::string& currency, float amount,
                                     const std::string& itemType, const std::string& itemId) {
  // The initialiser is positional, so its order must follow the fields of `GameAnalyticsEvent`.
  events.push_back({GameAnalyticsKind::Resource, "", std::nullopt, flow, currency, amount, itemType, itemId});
}

void GameAnalytics::AddProgressionEvent(const std::string& status, const std::string& progression) {
  // The status goes into `flow` and the progression into `name`.
  events.push_back({GameAnalyticsKind::Progression, progression, std::nullopt, status, "", 0, "", ""});
}

// A reference to the live list: a later event or a clear changes it and may invalidate iterators.
const std::vector<GameAnalyticsEvent>& GameAnalytics::Events() { return events; }

void GameAnalytics::ClearEvents() { events.clear(); }

void GameAnalytics::ResetForTests() {
  initializations.clear();
  events.clear();
}

}  // namespace sdk
