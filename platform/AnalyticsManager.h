#pragma once
// The one sink for analytics, screen-view and resource events.
//
// First version: it records what it was sent, one line per report, in the order sent; the analytics
// and attribution services arrive with the platform services.
#include <string>
#include <vector>

#include "engine/Component.h"

class AnalyticsManager : public engine::Component {
 public:
  static AnalyticsManager* Instance();

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
  void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);
  void GA_DesignEvent(const std::string& eventName);
  void GA_DesignEvent(const std::string& eventName, float value);
  // Starts the event service (first version: noted only).
  void StartFirebase();
  bool started = false;
  // Flow "sink" when spend is true, "source" otherwise.
  void GA_ResourceEvent(bool spend, const std::string& currencyName, float amount, const std::string& itemType,
                        const std::string& itemId);

  // "LogEvent name[ param=value]", "Design name", "Resource sink|source currency amount type id".
  std::vector<std::string> sent;
};
