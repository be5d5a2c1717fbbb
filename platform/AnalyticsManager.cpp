#include "platform/AnalyticsManager.h"

#include <cmath>

#include "engine/Engine.h"

namespace {
engine::Ref<AnalyticsManager> instance;

std::string Amount(float amount) {
  if (std::floor(amount) == amount) return std::to_string(static_cast<long long>(amount));
  return std::to_string(amount);
}
}  // namespace

AnalyticsManager* AnalyticsManager::Instance() { return engine::CachedInstance(instance); }

void AnalyticsManager::LogEvent(const std::string& name) { sent.push_back("LogEvent " + name); }

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
  sent.push_back("LogEvent " + name + " " + parameterName + "=" + parameterValue);
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
  sent.push_back("LogEvent " + name + " " + parameterName + "=" + std::to_string(parameterValue));
}

void AnalyticsManager::GA_DesignEvent(const std::string& eventName) { sent.push_back("Design " + eventName); }

void AnalyticsManager::GA_ResourceEvent(bool spend, const std::string& currencyName, float amount,
                                        const std::string& itemType, const std::string& itemId) {
  sent.push_back(std::string("Resource ") + (spend ? "sink " : "source ") + currencyName + " " + Amount(amount) + " " +
                 itemType + " " + itemId);
}

void AnalyticsManager::GA_DesignEvent(const std::string& eventName, float value) {
  sent.push_back("Design " + eventName + " " + Amount(value));
}

void AnalyticsManager::StartFirebase() { started = true; }
