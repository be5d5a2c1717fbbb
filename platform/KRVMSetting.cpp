/*
 * Loads the settings once, on first use, and answers every static getter from that one object.
 * Load starts from a default object and overwrites only the fields the JSON holds in the expected
 * type, so a partial or damaged file still gives usable settings. The setters change the same
 * object in memory and write nothing back. Location lookups walk the loaded list in file order.
 */
#include "platform/KRVMSetting.h"

#include <memory>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MetadataFile.h"

namespace {

// A function-local static is built on first call, so the slot is ready even if another file's
// static initialiser asks for settings.
std::unique_ptr<KRVMSetting>& instance() {
  static std::unique_ptr<KRVMSetting> settings;
  return settings;
}

KRVMDefine::AnimationType AnimationFrom(const engine::Json& json, const char* name, KRVMDefine::AnimationType fallback) {
  if (!json.contains(name) || !json[name].is_number()) return fallback;
  const int value = static_cast<int>(json[name].get<double>());
  // Fractions are cut off and only 0 to 3 are accepted, the range of AnimationType: 2.9 gives 2
  // (FromLeft), while 4 gives the fallback. The upper bound must grow with the enum.
  return value >= 0 && value <= 3 ? static_cast<KRVMDefine::AnimationType>(value) : fallback;
}

// Made for bool and std::string only, as any other type would take the string branch. A value of
// the wrong type counts as missing, so a 1 where true is expected gives the fallback.
template <typename T>
T ValueOf(const engine::Json& json, const char* name, T fallback) {
  if (!json.contains(name)) return fallback;
  const engine::Json& value = json[name];
  // The choice is made at compile time; with a plain if, both returns would have to compile for
  // each T.
  if constexpr (std::is_same_v<T, bool>) return value.is_boolean() ? value.get<bool>() : fallback;
  else return value.is_string() ? value.get<std::string>() : fallback;
}

std::unique_ptr<KRVMSetting> Load() {
  auto settings = std::make_unique<KRVMSetting>();
  const auto json = engine::MetadataFile::Load(KRVMSetting::settingAssetsName);
  // A missing file, or one whose top level is not an object, leaves every default in place.
  if (!json || !json->is_object()) return settings;
  // The current value serves as the fallback, so the defaults are written only once, in the class.
  settings->isLoggingEnabled = ValueOf(*json, "isLoggingEnabled", settings->isLoggingEnabled);
  settings->gameId = ValueOf(*json, "gameId", settings->gameId);
  settings->urlScheme = ValueOf(*json, "urlScheme", settings->urlScheme);
  settings->isAutoCacheMoreGame = ValueOf(*json, "isAutoCacheMoreGame", settings->isAutoCacheMoreGame);
  settings->isCacheMoreGameOnStartOnly = ValueOf(*json, "isCacheMoreGameOnStartOnly", settings->isCacheMoreGameOnStartOnly);
  settings->isAutoCacheInterstitial = ValueOf(*json, "isAutoCacheInterstitial", settings->isAutoCacheInterstitial);
  settings->moreGameAnimationType = AnimationFrom(*json, "moreGameAnimationType", settings->moreGameAnimationType);
  settings->interstitialAnimationType =
      AnimationFrom(*json, "interstitialAnimationType", settings->interstitialAnimationType);
  // Entries that are not objects are skipped. An object lacking Location or LocationKey is kept,
  // with empty text for what it lacks.
  if (json->contains("Interstitials") && (*json)["Interstitials"].is_array())
    for (const engine::Json& entry : (*json)["Interstitials"])
      if (entry.is_object())
        settings->Interstitials.push_back(
            {ValueOf(entry, "Location", std::string()), ValueOf(entry, "LocationKey", std::string())});
  return settings;
}

}  // namespace

KRVMSetting& KRVMSetting::Instance() {
  // An empty slot is what triggers loading, so after ResetForTests the next call reads the file
  // again.
  if (!instance()) instance() = Load();
  return *instance();
}

bool KRVMSetting::isLogging() { return Instance().isLoggingEnabled; }
std::string KRVMSetting::GameId() { return Instance().gameId; }
std::string KRVMSetting::UrlScheme() { return Instance().urlScheme; }
KRVMDefine::AnimationType KRVMSetting::MoreGameAnimationType() { return Instance().moreGameAnimationType; }
KRVMDefine::AnimationType KRVMSetting::InterstitialAnimationType() { return Instance().interstitialAnimationType; }
bool KRVMSetting::isAutoCachedMoreGame() { return Instance().isAutoCacheMoreGame; }
bool KRVMSetting::isAutoCachedInterstitial() { return Instance().isAutoCacheInterstitial; }
bool KRVMSetting::isAutoCachedMoreGameOnStart() { return Instance().isCacheMoreGameOnStartOnly; }

// Keys come in file order with duplicates and empty ones kept, so the list is as long as
// Interstitials.
std::vector<std::string> KRVMSetting::InterstitialsLocationList() {
  std::vector<std::string> keys;
  for (const InterstitialData& data : Instance().Interstitials) keys.push_back(data.LocationKey);
  return keys;
}

// Names must match exactly, including case. If two entries share a name, the key of the earlier
// one is returned.
std::string KRVMSetting::getLocationKeyFromName(const std::string& name) {
  for (const InterstitialData& data : Instance().Interstitials)
    if (data.Location == name) return data.LocationKey;
  engine::Log::Warning("Location Name is not define: " + name);
  return {};
}

// Changes the loaded object only; a client that is already initialised is not told.
void KRVMSetting::setDebugMode(bool value) { Instance().isLoggingEnabled = value; }
void KRVMSetting::setAutoCacheMoreGame(bool value) { Instance().isAutoCacheMoreGame = value; }
void KRVMSetting::setAutoCacheInterstitial(bool value) { Instance().isAutoCacheInterstitial = value; }

// Destroys the settings object, so a reference obtained from Instance earlier must not be used
// afterwards.
void KRVMSetting::ResetForTests() { instance().reset(); }
