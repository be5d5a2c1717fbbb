#pragma once
// The social network's SDK as the game calls it at start-up: initialise with a callback, whether it
// is initialised, and the app-activated notice. The stand-in answers at once; a scripted NoNetwork
// (call "init") leaves it uninitialised, as a failed start would.
#include <functional>

#include "sdk/common/CallScript.h"

namespace sdk {

struct SocialSdk {
  static bool IsInitialized();
  static void Init(const std::function<void()>& onInitComplete);
  static void ActivateApp();
  static int ActivationCount();
  static CallScript& Script();
  static void ResetForTests();
};

}  // namespace sdk
