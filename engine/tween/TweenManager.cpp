#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/KitState.h"

namespace engine {

TweenManager& TweenManager::Current() { return KitState<TweenManager>::Get(); }

TweenManager* TweenManager::Find() { return KitState<TweenManager>::Find(); }

TweenPtr TweenManager::Add(TweenPtr tween) {
  // A tween made during a frame has had none of that frame's time yet.
  tween->madeInFrame_ = Engine::Current().time().frameCount;
  tweens_.push_back(tween);
  return tween;
}

void TweenManager::Step(float scaledDt, float unscaledDt) {
  const long long frame = Engine::Current().time().frameCount;
  // Tweens made by callbacks during this loop wait for the next frame.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween* tween = tweens_[i].get();
    if (!tween->IsPlaying() || tween->owner_ || tween->madeInFrame_ == frame) continue;
    if (!tween->TargetAlive()) {
      tween->Kill();  // its object is gone: stop without a word or a callback
      continue;
    }
    const float dt = tween->unscaled_ ? unscaledDt : scaledDt;
    if (dt > 0) tween->SetPosition(tween->position_ + dt);
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const TweenPtr& t) { return !t->IsActive() || t->owner_; }),
                tweens_.end());
}

}  // namespace engine
