#pragma once
// The game analytics service: design, resource and progression events, recorded in order, from
// the moment it is started or not (the real service queues what comes before its start).
#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class GameAnalyticsKind { Design, Resource, Progression };

struct GameAnalyticsEvent {
  GameAnalyticsKind kind = GameAnalyticsKind::Design;
  std::string name;          // design: event id; progression: the progression
  std::optional<float> value;  // design
  std::string flow;          // resource: "source" or "sink"; progression: "start", "complete", "fail"
  std::string currency;
  float amount = 0;
  std::string itemType;
  std::string itemId;
};

struct GameAnalytics {
  // The object that receives the service's answers.
  static void Initialize(const std::string& objectName);
  static std::vector<std::string> Initializations();

  static void AddDesignEvent(const std::string& eventId);
  static void AddDesignEvent(const std::string& eventId, float value);
  static void AddResourceEvent(const std::string& flow, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId);
  static void AddProgressionEvent(const std::string& status, const std::string& progression);
  static const std::vector<GameAnalyticsEvent>& Events();
  static void ClearEvents();
  static void ResetForTests();
};

}  // namespace sdk
