/*
 * Resets the process-wide state that a start-up test depends on, covering the backend connection,
 * the social SDK, the current user and the start and login flags. Begin comes before the test and
 * End after it; the stored settings are a separate, optional step.
 */
#include "tests/support/StartUpRoadState.h"

#include "backend/BackendConnection.h"
#include "backend/BackendManager.h"
#include "engine/CheckedPrefs.h"
#include "engine/Prefs.h"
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

void ReturningPlayerSettings() {
  engine::CheckedPrefs::SetInt(UserManager::ResetGuardKey, 1);
  engine::CheckedPrefs::SetInt("AgreeGameUse", 1);
  engine::CheckedPrefs::SetInt("FirstOfferAlarm", 1);
  engine::CheckedPrefs::SetInt("IsLocalAlarm", 1);
  // This flag goes through plain Prefs, unlike the four above.
  engine::Prefs::SetInt("ShowCartoonFlag", 1);
}

void EndStartUpRoad() {
  UserManager::user.reset();
  BackendConnection::Close();
}

}  // namespace test
