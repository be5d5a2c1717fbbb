#pragma once
// A quest that starts by itself once its wait has passed.
#include "engine/DateTime.h"

class AutoStartedQuest {
 public:
  AutoStartedQuest() = default;
  // A wait that begins now on the server clock.
  AutoStartedQuest(int waitTime, int targetQuestIndex);
  AutoStartedQuest(int targetQuestIndex, engine::DateTime questStartTime, int waitTime)
      : QuestStartTime(questStartTime), TargetQuestIndex(targetQuestIndex), WaitTime(waitTime) {}

  engine::DateTime QuestStartTime;  // server time the wait started
  int TargetQuestIndex = 0;
  int WaitTime = 0;  // seconds

  // Whole seconds since the wait began, rounded, on the server clock.
  int ElapsedSeconds() const;
  int RemainSeconds() const { return WaitTime - ElapsedSeconds(); }

  bool operator==(const AutoStartedQuest&) const = default;
};
