#pragma once
// The operating system's account sign-in for the backend's federated login: an identity token and
// a user id. At start it checks the stored user's credential; a revoked or unknown one clears the
// stored token ("SIWATOKEN", secure storage) and id ("SIWAUSERID", check-value wrapper). Where the
// platform has no such sign-in it removes itself, and callers treat it as absent. One lives on the
// persistent root; a second copy removes itself.
#include <functional>
#include <string>

#include "engine/Component.h"

class SIWAManager : public engine::Component {
 public:
  static SIWAManager* Instance();

  // The platform's sign-in manager exists (only where the platform supports the sign-in).
  bool appleAuthManager = false;
  std::string RawNonce;
  std::string Nonce;
  bool IsLoggedIn = false;
  bool IsAutoLoggedIn = false;
  bool DoCheckCredentialState = false;
  std::function<void(bool)> CheckCreditialStateDoneConfirmCallback;

  std::string Token() const;
  void SetToken(const std::string& token);
  std::string ID() const;
  void SetID(const std::string& id);

  void CheckCredentialState();
  // Answers at once when the check is not running, else when it ends (the latest ask is kept).
  void CheckCreditialStateDoneConfirm(std::function<void(bool)> callback);
  void Login(std::function<void(bool)> callback);
  // Forgets the token, the nonce and the id; the credential itself is not revoked.
  void Logout();

  void SetNonce();
  // SHA-256 of the raw nonce's ASCII bytes as 64 lower-case hex digits.
  static std::string GenerateNonce(const std::string& rawNonce);
  // A random GUID's text: 32 hex digits grouped 8-4-4-4-12.
  static std::string NewGuid();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void EndCredentialCheck(bool answer);
  bool removed_ = false;
  static engine::Ref<SIWAManager> cache_;
};
