#pragma once
// The operating system's account sign-in as the game calls it: whether the platform has it, the
// credential state of a user id, and a login asking for the e-mail scope with a nonce, which gives
// an identity token (verified by the backend service) and a user id. Answers are delivered only by
// Update(), which the game calls once a frame.
//
// Scripts (SignInOutcome) on "credentialState": Revoke, Refuse (an error), Late (updates), Never,
// ErrorStatus("notFound") and ErrorStatus("transferred"); on "login": Refuse, Cancel, Late, Never,
// Throw (a credential that cannot be read), Expire and Revoke (a token the backend refuses).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/common/CallScript.h"

namespace sdk {

enum class CredentialState { Revoked, Authorized, NotFound, Transferred };

struct OsAccountCredential {
  // Null when the credential cannot be read.
  std::optional<std::vector<std::uint8_t>> identityToken;
  std::string user;
};

struct OsAccountSignIn {
  static constexpr const char* Provider = "Apple";

  static bool IsSupported();
  // The platform's answer to IsSupported; off by default, as on the game's own platform.
  static void SetSupported(bool supported);

  static void GetCredentialState(const std::string& userId, std::function<void(CredentialState)> onState,
                                 std::function<void(const std::string&)> onError);
  // Only the e-mail scope is asked; the nonce goes with the request.
  static void Login(const std::string& nonce, std::function<void(const OsAccountCredential&)> onSuccess,
                    std::function<void(const std::string&)> onError);
  // Delivers the answers that are due.
  static void Update();

  // The provider account this device signs in as; by default one derived from the device.
  static void SetUser(const std::string& account);
  static std::string User();
  // The player withdrew the game's access in the device's settings: the credential reads Revoked and
  // every token issued to the user is refused.
  static void RevokeUser();
  static const std::string& LastNonce();
  static CallScript& Script();
  static void ResetForTests();
};

}  // namespace sdk
