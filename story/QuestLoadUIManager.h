#pragma once
// The quest runner. This first version offers what the back key asks: whether a quest scene runs and
// the step to the next line of its dialogue; the runner itself arrives with the story subsystem.
#include "engine/Component.h"

namespace engine {
class GameObject;
}

class QuestLoadUIManager : public engine::Component {
 public:
  static QuestLoadUIManager* Instance();
  bool DoingQuest = false;

  // Advances the open dialogue by one line.
  void NextToTalkSequence();
  // Restarts the wait countdown for the running automatic quest (first version: counts the asks;
  // the quest timers arrive with the story subsystem).
  void CheckWaitTimeQuest();
  int waitTimeQuestChecks = 0;
  // A furniture's opening animation has ended; the runner goes on to its next step (first version:
  // counts the calls).
  void OpenFurnitureEnd() { ++furnitureOpenEnds; }
  int furnitureOpenEnds = 0;
  int talkSequenceIndex = 0;
  // The note book mark of the quest screen, lit when a dictionary entry is added.
  engine::GameObject* Go_Alert = nullptr;
};
