#include "tests/support/StartUpRoadState.h"

#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "house/QuillbitGameManager.h"
#include "profile/UserManager.h"
#include "sdk/backend/BackendService.h"
#include "sdk/social/SocialSdk.h"

namespace test {

void BeginStartUpRoad() {
  BackendConnection::Open({"", 1, "", ""});
  // The service's clock stands still with the device's (both move only when a test moves them).
  BackendConnection::Service()->Clock().Set(*sdk::BackendTime::Parse("2026-03-02T09:00:00Z"));
  sdk::SocialSdk::ResetForTests();
  UserManager::user.reset();
  QuillbitGameManager::IsApplicationStart = false;
  BackendManager::IsLoggedIn = false;
}

void EndStartUpRoad() {
  UserManager::user.reset();
  BackendConnection::Close();
}

}  // namespace test
