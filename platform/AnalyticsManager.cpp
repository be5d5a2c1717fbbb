/*
 * Passes reports to two analytics services and handles what the push service sends back.
 * StartFirebase asks for a dependency check, whose good answer sets up the event service and
 * raises a shared atomic flag. The LogEvent overloads test that flag and drop the event while it
 * is down; the GA_ methods forward without testing it. Push messages and tokens arrive through the
 * subscriptions made during that setup, and are posted to the main thread before game code handles
 * them.
 */
#include "platform/AnalyticsManager.h"

#include <cctype>

#include "backend/BackendManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "platform/ExternalManager.h"
#include "profile/UserManager.h"
#include "sdk/analytics/GameAnalytics.h"

namespace {
engine::Ref<AnalyticsManager> instance;

// Sets the event service up; runs on whichever thread the dependency check answers on.
void InitializeEventService(std::atomic<bool>& initialized) {
  // A call after a finished setup stops here; subscribing again could have each message handled
  // twice.
  if (initialized.load()) return;
  // Log listeners are game code: the lines are written on the main thread.
  engine::MainThread::Post([] { engine::Log::Info("Enabling data collection."); });
  sdk::EventAnalytics::SetAnalyticsCollectionEnabled(true);
  engine::MainThread::Post([] { engine::Log::Info("AnalyticsManager : add firebase"); });
  // The service raises these on its own threads; the game handles them on the main thread.
  sdk::EventAnalytics::SubscribeMessageReceived([](const sdk::PushMessage& message) {
    // The message is captured by copy, because the posted task runs after this callback's
    // reference may have ended.
    engine::MainThread::Post([message] { AnalyticsManager::OnMessageReceived(message); });
  });
  sdk::EventAnalytics::SubscribeTokenReceived([](const std::string& token) {
    engine::MainThread::Post([token] { AnalyticsManager::OnTokenReceived(token); });
  });
  // Published last: a LogEvent that sees it also sees the handlers in place.
  initialized.store(true);
}

bool IsWebAddress(std::string url) {
  // Schemes are case-insensitive.
  for (std::size_t i = 0; i < url.size() && i < 8; ++i)
    url[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  // Searching backwards from position 0 can match only at the very start, so a scheme further
  // inside the text does not count.
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

AnalyticsManager* AnalyticsManager::Instance() { return engine::CachedInstance(instance); }

void AnalyticsManager::Start() { sdk::GameAnalytics::Initialize(gameObject()->name()); }

void AnalyticsManager::StartFirebase() {
  sdk::EventAnalytics::CheckAndFixDependenciesAsync([flag = isInitialize_](const std::string& status) {
    // Any other status leaves the flag down, so named events go on being dropped. The error goes
    // through the main thread for the same reason as the setup's log lines.
    if (status == "available") {
      InitializeEventService(*flag);
    } else {
      engine::MainThread::Post(
          [status] { engine::Log::Error("Could not resolve all analytics dependencies: " + status); });
    }
  });
}

// Sets the service up directly, without asking for the dependency check; it shares the flag with
// StartFirebase, so whichever finishes first makes a later call do nothing.
void AnalyticsManager::InitializeFirebase() { InitializeEventService(*isInitialize_); }

void AnalyticsManager::LogEvent(const std::string& name) {
  if (IsInitialize()) sdk::EventAnalytics::LogEvent(name);
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
  if (IsInitialize()) sdk::EventAnalytics::LogEvent(name, parameterName, parameterValue);
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
  if (IsInitialize()) sdk::EventAnalytics::LogEvent(name, parameterName, static_cast<std::int64_t>(parameterValue));
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName, float parameterValue) {
  // Widening is exact, so the float's own rounding goes along: 0.1f is sent as about 0.100000001.
  if (IsInitialize()) sdk::EventAnalytics::LogEvent(name, parameterName, static_cast<double>(parameterValue));
}

void AnalyticsManager::LogEvent(const std::string& name, const std::vector<sdk::AnalyticsParameter>& parameters) {
  if (IsInitialize()) sdk::EventAnalytics::LogEvent(name, parameters);
}

void AnalyticsManager::LogEvent(const std::string& name,
                                const std::vector<std::pair<std::string, std::string>>& dictionary) {
  // Tested before the conversion, so a dropped event does not build the parameter list. Repeated
  // keys are passed on as they stand.
  if (!IsInitialize()) return;
  std::vector<sdk::AnalyticsParameter> parameters;
  parameters.reserve(dictionary.size());
  for (const auto& [key, value] : dictionary) parameters.push_back({key, value});
  sdk::EventAnalytics::LogEvent(name, parameters);
}

void AnalyticsManager::GA_DesignEvent(const std::string& eventName) { sdk::GameAnalytics::AddDesignEvent(eventName); }

void AnalyticsManager::GA_DesignEvent(const std::string& eventName, float value) {
  sdk::GameAnalytics::AddDesignEvent(eventName, value);
}

void AnalyticsManager::GA_ResourceEvent(bool spend, const std::string& currencyName, float amount,
                                        const std::string& itemType, const std::string& itemId) {
  sdk::GameAnalytics::AddResourceEvent(spend ? "sink" : "source", currencyName, amount, itemType, itemId);
}

void AnalyticsManager::GA_ProgressionEvent(GAProgressionStatus status, const std::string& progression) {
  // Every status other than Start and Complete is reported as "fail", so a new enum value would
  // need its own case here.
  const char* name = status == GAProgressionStatus::Start ? "start" : status == GAProgressionStatus::Complete ? "complete" : "fail";
  sdk::GameAnalytics::AddProgressionEvent(name, progression);
}

void AnalyticsManager::OnMessageReceived(const sdk::PushMessage& message) {
  // Three conditions must hold together: alarms are switched on, the user opened the notification,
  // and it carries data. Otherwise its entries are neither logged nor followed.
  if (!UserManager::IsReceiveAlarm() || !message.notificationOpened || message.data.empty()) return;
  for (const auto& [key, value] : message.data) {
    engine::Log::Info("  " + key + ": " + value);
    if (key != "url") continue;
    // A message can name anything; only web pages go to the browser.
    if (IsWebAddress(value)) {
      ExternalManager::OpenURL(true, value);
    } else {
      engine::Log::Warning("Push message url is not a web address; not opened");
    }
  }
}

// The token's arrival serves only as the signal to send the backend the current alarm setting;
// with no backend yet, nothing is sent from here.
void AnalyticsManager::OnTokenReceived(const std::string& /*token*/) {
  // The token itself is never written down; the backend takes it from the device.
  if (BackendManager* backend = BackendManager::Instance()) backend->SetPushToken(UserManager::IsReceiveAlarm());
}
