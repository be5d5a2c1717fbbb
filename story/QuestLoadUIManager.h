#pragma once
// The quest runner. This first version offers what the back key asks: whether a quest scene runs and
// the step to the next line of its dialogue; the runner itself arrives with the story subsystem.
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class QuestLoadUIManager : public engine::Component {
 public:
  static QuestLoadUIManager* Instance();
  bool DoingQuest = false;

  // One asked-for quest: its index, whether it started by itself, and the action for its end.
  struct LoadRequest {
    int questIndex = 0;
    bool isAutoQuest = false;
    std::function<void()> endCallback;
  };
  // Starts a quest. First version: the request is kept and nothing plays, so the end action waits
  // until a caller runs it.
  void Load(int questIndex, bool isAutoQuest, std::function<void()> endCallback);
  std::vector<LoadRequest> loadRequests;
  // The note book on its story page (first version: counts the asks).
  void OpenNote();
  int noteOpens = 0;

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
