#pragma once
// What the analytics stand-ins were sent, as one line per report: the event service's reports
// ("LogEvent name[ param=value]") first, then the game analytics service's ("Design name[ value]",
// "Resource sink|source currency amount type id", "Progression status progression").
#include <string>
#include <vector>

class AnalyticsManager;

namespace test {

std::vector<std::string> AnalyticsLines();
void ClearAnalytics();
// Starts the event service on the manager and waits for its dependency check; returns the manager.
AnalyticsManager* ReadyAnalytics(AnalyticsManager* manager);

}  // namespace test
