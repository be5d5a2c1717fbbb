/*
 * Signs the player in to the games service and passes on its ID token. Start runs LoginGPGS, which
 * raises DoAuthenticate until its answer arrives; a Login in that time parks its callback, and one
 * made later authenticates by itself. IsLoggedIn holds the outcome of either path.
 */
#include "backend/GPGSManager.h"

#include <exception>

#include "engine/CheckedPrefs.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "sdk/signin/GamesSignIn.h"

engine::Ref<GPGSManager> GPGSManager::cache_;

GPGSManager* GPGSManager::Instance() { return engine::CachedInstance(cache_); }

void GPGSManager::Awake() {
  // The root of a soft restart brings a second copy; the first keeps the sign-in.
  if (engine::CountObjectsOfType<GPGSManager>(true) >= 2) {
    // Makes Start skip the sign-in should it still run on this copy.
    removed_ = true;
    engine::Destroy(gameObject());
  }
}

void GPGSManager::Start() {
  if (!removed_) LoginGPGS(nullptr);
}

bool GPGSManager::IsAutoLogin() const { return engine::CheckedPrefs::GetInt("GPGSAutoLogin", 0) > 0; }

void GPGSManager::SetIsAutoLogin(bool value) { engine::CheckedPrefs::SetInt("GPGSAutoLogin", value ? 1 : 0); }

void GPGSManager::LoginGPGS(std::function<void(bool)> completeCallback) {
  sdk::GamesSignIn::Configure(true, true, false);
  // Set before Authenticate, since an answer given inside that call must be able to clear it.
  DoAuthenticate = true;
  engine::Ref<GPGSManager> self(this);
  auto answer = [self, completeCallback](bool success) {
    GPGSManager* manager = self.get();
    if (!manager) return;
    manager->IsLoggedIn = success;
    manager->DoAuthenticate = false;
    // The parked callback is taken out before it runs, so it may call Login again. The stored
    // auto-login changes only when a login was waiting.
    if (auto parked = std::move(manager->LoginCallback)) {
      manager->LoginCallback = nullptr;
      manager->SetIsAutoLogin(success);
      parked(success);
    }
    if (completeCallback) completeCallback(success);
  };
  try {
    sdk::GamesSignIn::Authenticate(answer);
  } catch (const std::exception& error) {
    engine::Log::Info(std::string("GPGS login error ") + error.what());
    // An exception takes the same path as a refusal, so a parked login is answered too.
    answer(false);
  }
}

void GPGSManager::Login(std::function<void(bool)> callback) {
  if (IsLoggedIn) {
    SetIsAutoLogin(true);
    if (callback) callback(true);
    return;
  }
  if (DoAuthenticate) {
    LoginCallback = std::move(callback);
    return;
  }
  engine::Ref<GPGSManager> self(this);
  try {
    sdk::GamesSignIn::Authenticate([self, callback](bool success) {
      if (GPGSManager* manager = self.get()) {
        manager->IsLoggedIn = success;
        manager->SetIsAutoLogin(success);
      }
      // Runs even when the manager is gone, so the caller still gets its answer.
      if (callback) callback(success);
    });
  } catch (const std::exception& error) {
    engine::Log::Info(std::string("GPGS login error ") + error.what());
    IsLoggedIn = false;
    SetIsAutoLogin(false);
    if (callback) callback(false);
  }
}

void GPGSManager::Logout() {
  IsLoggedIn = false;
  SetIsAutoLogin(false);
}

std::string GPGSManager::Token() const {
  if (sdk::GamesSignIn::IsAuthenticated()) return sdk::GamesSignIn::GetIdToken();
  engine::Log::Info("GPGS user is not connected");
  return {};
}
