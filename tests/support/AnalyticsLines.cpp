/*
 * Turns the reports recorded by two analytics services into text lines that a test can compare
 * with plain strings. Reading leaves the records in place, so a test that wants only the reports
 * of its next step clears them first. The lines are grouped by service, which means their order
 * says nothing about which service was called first.
 */
#include "tests/support/AnalyticsLines.h"

#include <cmath>
#include <sstream>
#include <variant>

#include "platform/AnalyticsManager.h"
#include "sdk/analytics/EventAnalytics.h"
#include "sdk/analytics/GameAnalytics.h"

namespace test {
namespace {

std::string Number(double value) {
  // Whole values print without a fraction, so 3.0 gives "3" and 2.5 gives "2.5". Other values keep
  // the stream's six significant digits.
  if (std::floor(value) == value) return std::to_string(static_cast<long long>(value));
  std::ostringstream text;
  text << value;
  return text.str();
}

std::string Value(const std::variant<std::string, std::int64_t, double>& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return std::to_string(*whole);
  return Number(std::get<double>(value));
}

}  // namespace

std::vector<std::string> AnalyticsLines() {
  std::vector<std::string> lines;
  for (const auto& event : sdk::EventAnalytics::Events()) {
    std::string line = "LogEvent " + event.name;
    for (const auto& parameter : event.parameters) line += " " + parameter.name + "=" + Value(parameter.value);
    lines.push_back(line);
  }
  for (const auto& event : sdk::GameAnalytics::Events()) {
    switch (event.kind) {
      case sdk::GameAnalyticsKind::Design:
        // Tests whether a value is present, not whether it is zero: a value of 0 still adds " 0"
        // to the line.
        lines.push_back("Design " + event.name + (event.value ? " " + Number(*event.value) : ""));
        break;
      case sdk::GameAnalyticsKind::Resource:
        lines.push_back("Resource " + event.flow + " " + event.currency + " " + Number(event.amount) + " " +
                        event.itemType + " " + event.itemId);
        break;
      case sdk::GameAnalyticsKind::Progression:
        lines.push_back("Progression " + event.flow + " " + event.name);
        break;
    }
  }
  return lines;
}

void ClearAnalytics() {
  // Only the recorded reports go; the services stay set up.
  sdk::EventAnalytics::ClearEvents();
  sdk::GameAnalytics::ClearEvents();
}

AnalyticsManager* ReadyAnalytics(AnalyticsManager* manager) {
  manager->StartFirebase();
  sdk::EventAnalytics::WaitForChecks();
  return manager;
}

}  // namespace test
