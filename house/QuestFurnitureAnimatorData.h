#pragma once
// One part of a quest furniture piece: its animator and the wait after its "after" trigger.
#include <string_view>

namespace engine {
class Animator;
}

struct QuestFurnitureAnimatorData {
  engine::Animator* animator = nullptr;
  // 0 or less: the next part follows at once.
  float delay = 0;

  // Fires the trigger when the part has an animator.
  void Play(std::string_view animName) const;
};
