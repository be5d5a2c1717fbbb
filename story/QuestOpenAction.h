#pragma once
// One quest furniture piece as the quest runner reveals it.
#include <string>

namespace engine {
class Animator;
class Transform;
}  // namespace engine
class QuestFurnitureAnimator;

struct QuestOpenAction {
  // Counted from 1: the quest that reveals the piece.
  int QuestNumber = 0;
  // The piece's own animator set, used when `animator` is absent.
  QuestFurnitureAnimator* questAnim = nullptr;
  // A state machine several pieces may share.
  engine::Animator* animator = nullptr;
  std::string animName = "done";
  // The piece keeps its look while its quest is not cleared.
  bool IsContinutyQuest = false;
  bool IsSound = true;
  // Where the countdown bubble stands when this piece's quest is the timed quest.
  engine::Transform* Tf_Pivot = nullptr;
};
