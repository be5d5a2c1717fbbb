/*
 * Stamps the start of a wait and measures the seconds since then, so 2.5 s elapsed counts as 3.
 */
#include "story/AutoStartedQuest.h"

#include <cmath>

#include "backend/BackendManager.h"

AutoStartedQuest::AutoStartedQuest(int waitTime, int targetQuestIndex)
    : QuestStartTime(BackendManager::DateTimeNow()), TargetQuestIndex(targetQuestIndex), WaitTime(waitTime) {}

int AutoStartedQuest::ElapsedSeconds() const {
  return static_cast<int>(std::lround((BackendManager::DateTimeNow() - QuestStartTime).TotalSeconds()));
}
