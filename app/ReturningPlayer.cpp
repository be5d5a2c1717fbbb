/*
 * Fills a fresh user, stores it through the profile save and releases it again, but leaves a data
 * folder that already holds the user key untouched. Without the developer define it writes nothing
 * and answers false.
 */
#include "app/ReturningPlayer.h"

#ifdef QUILLBIT_DEV_TOOLS
#include "engine/CheckedPrefs.h"
#include "engine/Prefs.h"
#include "pets/PetManager.h"
#include "profile/UserManager.h"
#include "story/DictionaryManager.h"
#endif

namespace app {

#ifdef QUILLBIT_DEV_TOOLS
bool ReturningPlayer::SeedWhenMissing() {
  if (engine::CheckedPrefs::HasKey(UserManager::UserKey)) return false;
  UserManager::user = std::make_unique<User>();
  User& user = *UserManager::user;
  user.ClearedQuestList = {0};
  user.PlayedStageInfo.clear();
  // Stages count from zero here, so 0 and 1 are stages 1 and 2.
  user.PlayedStageInfo.emplace_back(0, 3);
  user.PlayedStageInfo.emplace_back(1, 3);
  user.ReceivedPreOrderProduct = true;
  // Shown the first quest card once already: the note book the lobby opens waits for no tap.
  user.ClearedTutorialList.push_back(13);
  PetManager::Pets.clear();
  UserManager::Save(false);
  UserManager::user.reset();
  engine::CheckedPrefs::SetInt(UserManager::ResetGuardKey, 1);
  engine::Prefs::SetInt("ShowCartoonFlag", 1);
  return true;
}
#else
bool ReturningPlayer::SeedWhenMissing() { return false; }
#endif

}  // namespace app
