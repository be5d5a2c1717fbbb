#pragma once
// The current engine's running tweens, stepped in the kits' phase of each frame. Reach it through
// engine::Tweens.
#include <cstddef>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
 public:
  // The current engine's manager (made on first use).
  static TweenManager& Current();
  // Null when the current engine has never made a tween.
  static TweenManager* Find();

  // Adds a new tween; it first moves in the next frame's step.
  TweenPtr Add(TweenPtr tween);
  void Step(float scaledDt, float unscaledDt);

  // Applies `action` to every active top-level tween linked to `key` (every one when key is null).
  template <typename Action>
  int ForTarget(const void* key, Action action) {
    int count = 0;
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Tween* tween = tweens_[i].get();
      if (!tween->IsActive() || tween->owner_) continue;
      if (key && !tween->HasTarget(key)) continue;
      action(*tween);
      ++count;
    }
    return count;
  }
  std::size_t size() const { return tweens_.size(); }

 private:
  std::vector<TweenPtr> tweens_;
};

}  // namespace engine
