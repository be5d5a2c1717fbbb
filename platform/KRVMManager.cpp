#include "platform/KRVMManager.h"

#include "engine/Engine.h"

engine::Ref<KRVMManager> KRVMManager::cache_;

KRVMManager* KRVMManager::Instance() { return engine::CachedInstance(cache_); }

void KRVMManager::ShowInterstitial(const std::string& location, const std::function<void()>& callback) {
  requestedLocations.push_back(location);
  if (callback) callback();
}

void KRVMManager::SetConsent(bool value) { consent = value; }

void KRVMManager::ShowMoreGames(std::function<void()> endCallback) {
  ++moreGamesRequests;
  if (endCallback) endCallback();
}
