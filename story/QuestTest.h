#pragma once
// The developer object that decides which quests count as cleared: every quest number below
// `QuestNumber`.
#include "engine/Component.h"

class QuestTest : public engine::Component {
 public:
  static QuestTest* Instance();
  int QuestNumber = 0;
};
