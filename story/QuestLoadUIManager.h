#pragma once
// The quest runner. This first version offers what the back key asks: whether a quest scene runs and
// the step to the next line of its dialogue; the runner itself arrives with the story subsystem.
#include "engine/Component.h"

class QuestLoadUIManager : public engine::Component {
 public:
  static QuestLoadUIManager* Instance();
  bool DoingQuest = false;

  // Advances the open dialogue by one line.
  void NextToTalkSequence();
  int talkSequenceIndex = 0;
};
