// Progress questions that the profile's own rules and the constant classes ask.
#include "profile/UserManager.h"

#include <algorithm>

#include "tycoon/TycoonCV.h"

// Answers progress questions from the profile's stage and tutorial lists; the newest stage is the
// list's length less one, so an empty list gives -1.
int UserManager::CurStageIndex() { return user ? static_cast<int>(user->PlayedStageInfo.size()) - 1 : 0; }

bool UserManager::IsClearedTutorial(int tutorialIndex) {
  if (!user) return true;
  const auto& cleared = user->ClearedTutorialList;
  return std::find(cleared.begin(), cleared.end(), tutorialIndex) != cleared.end();
}

bool UserManager::IsAllClearStage() {
  if (!user) return false;
  const auto& stages = user->PlayedStageInfo;
  for (auto it = stages.rbegin(); it != stages.rend(); ++it)
    if (it->SubStageIndex < 3 && it->StageIndex < TycoonCV::GetStageFullCount() - 1) return false;
  return true;
}

// Clearing the newest stage appends another entry, so the list outgrows the stage count once the
// last is cleared: with 10 stages, the eleventh entry makes this true.
bool UserManager::IsAllClearStandardStage() {
  return user && static_cast<int>(user->PlayedStageInfo.size()) > TycoonCV::GetStageFullCount();
}
