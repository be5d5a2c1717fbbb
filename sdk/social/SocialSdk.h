#pragma once
// The social network's SDK as the game calls it: initialise with a callback, whether it is
// initialised, the app-activated notice, and its login: logged-in flag, the current access token
// (verified by the backend service), login with read permissions answering done, cancelled or
// failed at the start of the next frame, and logout. The login is kept with the sign-in state, as
// the real SDK keeps its token.
//
// Scripts: a NoNetwork on "init" leaves it uninitialised, as a failed start would. On "login"
// (SignInOutcome): Refuse, Cancel, Late, Never, Expire and Revoke (a token the backend refuses).
#include <functional>
#include <string>
#include <vector>

#include "sdk/common/CallScript.h"

namespace sdk {

enum class SocialLoginResult { Done, Cancelled, Failed };

struct SocialSdk {
  static constexpr const char* Provider = "Facebook";

  static bool IsInitialized();
  static void Init(const std::function<void()>& onInitComplete);
  static void ActivateApp();
  static int ActivationCount();

  static bool IsLoggedIn();
  // Empty while logged out.
  static std::string CurrentAccessToken();
  static void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                       const std::function<void(SocialLoginResult)>& callback);
  static void LogOut();
  static const std::vector<std::string>& LastPermissions();

  // The social account this device logs in as; by default one derived from the device.
  static void SetPlayer(const std::string& account);
  static std::string Player();

  static CallScript& Script();
  static void ResetForTests();
};

}  // namespace sdk
