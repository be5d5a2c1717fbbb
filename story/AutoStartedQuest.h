#pragma once
// A quest that starts by itself once its wait has passed.
#include "engine/DateTime.h"

class AutoStartedQuest {
 public:
  AutoStartedQuest() = default;
  AutoStartedQuest(int targetQuestIndex, engine::DateTime questStartTime, int waitTime)
      : QuestStartTime(questStartTime), TargetQuestIndex(targetQuestIndex), WaitTime(waitTime) {}

  engine::DateTime QuestStartTime;  // server time the wait started
  int TargetQuestIndex = 0;
  int WaitTime = 0;  // seconds

  bool operator==(const AutoStartedQuest&) const = default;
};
