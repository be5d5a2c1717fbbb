#pragma once
// The event analytics and push messaging service. It records every event it is sent, in order.
//
// The dependency check answers on a thread of its own, as the real service may; "CheckDependencies"
// takes scripts: Answer(text) gives that result instead of "available", Never gives no answer.
// Tests raise push messages and registration tokens, from any thread; subscribers run on the
// raising thread.
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/common/CallScript.h"

namespace sdk {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;
  bool operator==(const AnalyticsEvent&) const = default;
};

struct PushMessage {
  bool notificationOpened = false;
  // In the order the message carries them.
  std::vector<std::pair<std::string, std::string>> data;
};

struct EventAnalytics {
  static void CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> continuation);
  // Waits for the answers of every dependency check made so far.
  static void WaitForChecks();
  static std::thread::id LastContinuationThread();

  static void SetAnalyticsCollectionEnabled(bool enabled);
  static bool CollectionEnabled();

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
  static void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value);
  static void LogEvent(const std::string& name, const std::string& parameter, double value);
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  static std::vector<AnalyticsEvent> Events();
  static void ClearEvents();

  static void SubscribeMessageReceived(std::function<void(const PushMessage&)> handler);
  static void SubscribeTokenReceived(std::function<void(const std::string& token)> handler);
  static void RaiseMessage(const PushMessage& message);
  static void RaiseToken(const std::string& token);

  static CallScript& Script();
  static void ResetForTests();
};

}  // namespace sdk
