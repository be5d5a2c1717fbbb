#pragma once
// The one sink for analytics reports. Named events go to the event analytics service once its
// dependency check has passed (before that they are dropped, not queued); design, resource and
// progression events go to the game analytics service at once, started with this object.
// The push service's messages and token arrive here too.
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "sdk/analytics/EventAnalytics.h"

enum class GAProgressionStatus { Start, Complete, Fail };

class AnalyticsManager : public engine::Component {
 public:
  static AnalyticsManager* Instance();

  void Start() override;

  // Checks the event service's dependencies; InitializeFirebase runs when they are all available.
  void StartFirebase();
  void InitializeFirebase();
  bool IsInitialize() const { return isInitialize_->load(); }

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
  void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);
  void LogEvent(const std::string& name, const std::string& parameterName, float parameterValue);
  void LogEvent(const std::string& name, const std::vector<sdk::AnalyticsParameter>& parameters);
  // One text parameter per entry, in the entries' order.
  void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& dictionary);

  void GA_DesignEvent(const std::string& eventName);
  void GA_DesignEvent(const std::string& eventName, float value);
  // Flow "sink" when spend is true, "source" otherwise.
  void GA_ResourceEvent(bool spend, const std::string& currencyName, float amount, const std::string& itemType,
                        const std::string& itemId);
  void GA_ProgressionEvent(GAProgressionStatus status, const std::string& progression);

  // The push service's handlers, on the main thread.
  static void OnMessageReceived(const sdk::PushMessage& message);
  static void OnTokenReceived(const std::string& token);

 private:
  // Shared with the dependency check's continuation, which may outlive this object.
  std::shared_ptr<std::atomic<bool>> isInitialize_ = std::make_shared<std::atomic<bool>>(false);
};
