/*
 * Sets up install attribution in two steps: Awake creates the receiver and reads the key, and
 * Start passes the key and the receiver's name to the service. The order matters, since Start uses
 * what Awake prepared.
 */
#include "platform/AppsFlyerObject.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "sdk/analytics/InstallAttribution.h"
#include "sdk/analytics/InstallAttributionCallback.h"

namespace {
engine::Ref<AppsFlyerObject> instance;
}  // namespace

AppsFlyerObject* AppsFlyerObject::Instance() { return engine::CachedInstance(instance); }

void AppsFlyerObject::Awake() {
  engine::GameObject::Create(CallbackObjectName, transform())->AddComponent<sdk::InstallAttributionCallback>();
  const auto text = engine::Resources::LoadText("Settings/Attribution");
  // A missing file is not parsed; it and unparsable text both end in an empty DEV_KEY and the same
  // error line.
  const auto settings = text ? engine::json::Parse(*text, "Settings/Attribution") : std::nullopt;
  DEV_KEY = settings ? engine::json::GetString(*settings, "DEV_KEY") : std::string();
  if (DEV_KEY.empty()) engine::Log::Error("Settings/Attribution names no DEV_KEY");
}

void AppsFlyerObject::Start() {
  sdk::InstallAttribution::SetDeveloperKey(DEV_KEY);
  sdk::InstallAttribution::Initialize(DEV_KEY, CallbackObjectName);
}
