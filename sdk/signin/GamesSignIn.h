#pragma once
// The games service's sign-in as the game calls it: configure for an ID token, authenticate the
// local player (the answer comes at the start of the next frame; the call itself may throw), whether
// the player is authenticated, and the player's ID token, which the backend service verifies.
//
// Scripts (SignInOutcome) on "authenticate": Refuse, Cancel, Late, Never, Throw (the call throws
// std::runtime_error); Expire and Revoke authenticate and issue a token the backend refuses. An
// Empty on "idToken" answers one read with the empty text.
#include <functional>
#include <string>

#include "sdk/common/CallScript.h"

namespace sdk {

struct GamesSignIn {
  static constexpr const char* Provider = "Google";

  static void Configure(bool requestIdToken, bool requestServerAuthCode, bool forceRefresh);
  static bool IsConfigured();
  static void Authenticate(const std::function<void(bool)>& callback);
  static bool IsAuthenticated();
  // Empty when the player is not authenticated or the configuration asked for no ID token.
  static std::string GetIdToken();
  // Ends the service's own sign-in (the game's logout does not call it).
  static void SignOut();

  // The provider account this device signs in as (a second device of the same player names the
  // same one); by default one derived from the device.
  static void SetPlayer(const std::string& account);
  static std::string Player();
  static int AuthenticateCount();
  static CallScript& Script();
  static void ResetForTests();
};

}  // namespace sdk
