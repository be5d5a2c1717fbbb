#pragma once
// A furniture piece tied to a story quest: "before" until the quest is cleared, "done" afterwards,
// and the "after" sequence with the decoration sound when the quest opens it.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "house/QuestFurnitureAnimatorData.h"

class QuestFurnitureAnimator : public engine::Component {
 public:
  std::vector<QuestFurnitureAnimatorData> animators;

  void Set(bool IsBefore);
  void Play();
  // Each part's "after" in order, waiting its delay before the next.
  engine::Routine OpenSequence();
};
