#pragma once
// The timed-quest bubble over the house. First version: what decoration mode asks of it, hiding
// and showing; the countdown arrives with the quest cards.
#include "engine/Component.h"

class QuestTimer : public engine::Component {
 public:
  static QuestTimer* Instance();

  void Hide(bool state) { hidden = state; }
  bool hidden = false;

 private:
  static engine::Ref<QuestTimer> cache_;
};
