/*
 * Keeps the state of an OS account sign-in: a token in secure storage, a user id in the checked
 * prefs and the login flags in memory. Start checks for support and then asks whether the stored
 * id is still accepted; Login replaces token and id, and Logout clears them. Requests answer
 * through callbacks, so code that needs the start-up result asks CheckCreditialStateDoneConfirm,
 * which answers at once or holds the callback until the check ends. Until Start has found support,
 * requests are refused with false.
 */
#include "backend/SIWAManager.h"

#include <openssl/rand.h>

#include <cstdio>

#include "engine/CheckedPrefs.h"
#include "engine/Crypto.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "sdk/signin/OsAccountSignIn.h"
#include "sdk/signin/SecureStorage.h"

engine::Ref<SIWAManager> SIWAManager::cache_;

namespace {
constexpr const char* kTokenName = "SIWATOKEN";
constexpr const char* kIdKey = "SIWAUSERID";
}  // namespace

SIWAManager* SIWAManager::Instance() {
  SIWAManager* manager = engine::CachedInstance(cache_);
  // One that removed itself is absent for its callers, even before the end of its frame.
  return manager && !manager->removed_ ? manager : nullptr;
}

void SIWAManager::Awake() {
  // The count includes this object, so 2 means another one already exists and this one gives way.
  // The flag stops Start, which could still run before the object is gone.
  if (engine::CountObjectsOfType<SIWAManager>(true) >= 2) {
    removed_ = true;
    engine::Destroy(gameObject());
  }
}

void SIWAManager::Start() {
  if (removed_) return;
  if (sdk::OsAccountSignIn::IsSupported()) {
    // Must be set before CheckCredentialState below, which returns at once without it.
    appleAuthManager = true;
  } else {
    removed_ = true;
    engine::Destroy(gameObject());
    return;
  }
  CheckCredentialState();
}

void SIWAManager::Update() {
  if (appleAuthManager) sdk::OsAccountSignIn::Update();
}

std::string SIWAManager::Token() const { return sdk::SecureStorage::Get(kTokenName); }

// An empty token deletes the entry instead of storing an empty string; Logout relies on that.
void SIWAManager::SetToken(const std::string& token) {
  if (token.empty())
    sdk::SecureStorage::Delete(kTokenName);
  else
    sdk::SecureStorage::Set(kTokenName, token);
}

std::string SIWAManager::ID() const { return engine::CheckedPrefs::GetString(kIdKey, ""); }

void SIWAManager::SetID(const std::string& id) { engine::CheckedPrefs::SetString(kIdKey, id); }

void SIWAManager::CheckCredentialState() {
  // Without a stored id there is nobody to check, so the flags stay as they are and no check is
  // pending.
  if (!appleAuthManager || ID().empty()) return;
  // Set before the request, so that an answer arriving during the call can clear it.
  DoCheckCredentialState = true;
  // The callbacks hold this reference and test it, as the manager may be gone when the answer
  // comes.
  engine::Ref<SIWAManager> self(this);
  sdk::OsAccountSignIn::GetCredentialState(
      ID(),
      [self](sdk::CredentialState state) {
        SIWAManager* manager = self.get();
        if (!manager) return;
        switch (state) {
          case sdk::CredentialState::Revoked:
          case sdk::CredentialState::NotFound:
            manager->IsLoggedIn = false;
            manager->IsAutoLoggedIn = false;
            // Clears the stored token and id too, so the next start finds no id and skips the
            // check.
            manager->Logout();
            break;
          case sdk::CredentialState::Authorized:
            manager->IsLoggedIn = true;
            manager->IsAutoLoggedIn = true;
            break;
          // Leaves the flags as they were; a waiting callback then gets the current
          // IsAutoLoggedIn.
          case sdk::CredentialState::Transferred: break;
        }
        manager->EndCredentialCheck(manager->IsAutoLoggedIn);
      },
      [self](const std::string& error) {
        SIWAManager* manager = self.get();
        if (!manager) return;
        engine::Log::Warning("Error while trying to get credential state " + error);
        // A failed request says nothing about the account, so only the flags are cleared. Token
        // and id stay stored and the next start can check again.
        manager->IsLoggedIn = false;
        manager->IsAutoLoggedIn = false;
        manager->EndCredentialCheck(false);
      });
}

// The pending flag is cleared and the callback taken out of the member before it runs. If it asks
// again from inside, it is answered at once instead of being held for a check that has already
// ended.
void SIWAManager::EndCredentialCheck(bool answer) {
  DoCheckCredentialState = false;
  if (auto parked = std::move(CheckCreditialStateDoneConfirmCallback)) {
    CheckCreditialStateDoneConfirmCallback = nullptr;
    parked(answer);
  }
}

void SIWAManager::CheckCreditialStateDoneConfirm(std::function<void(bool)> callback) {
  if (!appleAuthManager) {
    if (callback) callback(false);
  } else if (!DoCheckCredentialState) {
    if (callback) callback(IsAutoLoggedIn);
  } else {
    // There is room for one waiting callback, and a later call replaces it.
    CheckCreditialStateDoneConfirmCallback = std::move(callback);
  }
}

void SIWAManager::Login(std::function<void(bool)> callback) {
  if (!appleAuthManager) {
    if (callback) callback(false);
    return;
  }
  // Each attempt gets a fresh nonce. The request carries the hash, while the raw value stays in
  // RawNonce.
  SetNonce();
  engine::Ref<SIWAManager> self(this);
  sdk::OsAccountSignIn::Login(
      Nonce,
      [self, callback](const sdk::OsAccountCredential& credential) {
        SIWAManager* manager = self.get();
        if (!manager) return;
        if (!credential.identityToken) {
          engine::Log::Error("SIWA credential unreadable: no identity token");
          manager->IsLoggedIn = false;
          if (callback) callback(false);
          return;
        }
        // Token, id and flag are stored before the callback runs, so it can already read them.
        manager->SetToken(std::string(credential.identityToken->begin(), credential.identityToken->end()));
        manager->SetID(credential.user);
        manager->IsLoggedIn = true;
        if (callback) callback(true);
      },
      [self, callback](const std::string&) {
        if (SIWAManager* manager = self.get()) manager->IsLoggedIn = false;
        if (callback) callback(false);
      });
}

void SIWAManager::Logout() {
  IsLoggedIn = false;
  SetToken("");
  RawNonce.clear();
  Nonce.clear();
  SetID("");
}

std::string SIWAManager::NewGuid() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) engine::Log::Error("SIWA nonce: no random bytes");
  // Keeps the low four bits and sets the high four to 4: 0xff becomes 0x4f.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);  // version 4
  // Sets the top two bits to 10, the variant mark of a standard GUID: 0xff becomes 0xbf.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  // 32 hex digits, 4 hyphens and the closing null make 37.
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

// The hash is derived from the raw value, so the two must be renewed together and in this order.
void SIWAManager::SetNonce() {
  RawNonce = NewGuid();
  Nonce = GenerateNonce(RawNonce);
}

std::string SIWAManager::GenerateNonce(const std::string& rawNonce) { return engine::Crypto::Sha256Hex(rawNonce); }
