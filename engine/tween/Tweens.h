#pragma once
// Making and controlling tweens in the current engine. Every tween steps on scaled game time (it
// stands still while the time scale is 0) unless made SetUnscaled; the default ease is OutQuad.
//
//   engine::Tweens::Scale(tf, 1.0f, 0.2f)->SetEase(engine::Ease::OutBack).OnComplete([=] { ... });
//   engine::Tweens::Kill(tf);                  // stops them where they are, no completion
//   engine::Tweens::Kill(tf, true);            // jumps them to the end, completion called
#include <functional>
#include <memory>

#include "engine/Color.h"
#include "engine/ColorTarget.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

struct Tweens {
  // World position; a single world axis keeps the other two.
  static TweenPtr Move(Transform* transform, Vec3 to, float duration);
  static TweenPtr MoveX(Transform* transform, float to, float duration);
  static TweenPtr MoveY(Transform* transform, float to, float duration);
  // Local position; single local axes.
  static TweenPtr LocalMove(Transform* transform, Vec3 to, float duration);
  static TweenPtr LocalMoveX(Transform* transform, float to, float duration);
  static TweenPtr LocalMoveY(Transform* transform, float to, float duration);
  // Local scale.
  static TweenPtr Scale(Transform* transform, Vec3 to, float duration);
  static TweenPtr Scale(Transform* transform, float to, float duration);
  // Oscillation of the local scale around where it starts, ending exactly there.
  static TweenPtr PunchScale(Transform* transform, Vec3 strength, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
  // A float through a getter (read at the start) and a setter.
  static TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
  // Alpha only (the colour keeps what the target holds), or the whole colour.
  static TweenPtr Fade(ColorTarget* target, float alpha, float duration);
  static TweenPtr ColorTo(ColorTarget* target, Color to, float duration);
  // An empty sequence to fill with Append/Join/Insert.
  static std::shared_ptr<Sequence> MakeSequence();
  // Calls `callback` after `seconds` of game time.
  static TweenPtr DelayedCall(float seconds, std::function<void()> callback);

  // By target: the transform, component or object a tween was made on or linked to (SetTarget).
  // They return how many tweens they reached.
  template <typename T>
  static int Kill(const T* target, bool complete = false) {
    return KillKey(detail::TweenKey(target), complete);
  }
  template <typename T>
  static int Pause(const T* target) {
    return PauseKey(detail::TweenKey(target), true);
  }
  template <typename T>
  static int Play(const T* target) {
    return PauseKey(detail::TweenKey(target), false);
  }
  // Active tweens (playing or paused) linked to the target.
  template <typename T>
  static int Count(const T* target) {
    return CountKey(detail::TweenKey(target));
  }
  template <typename T>
  static bool IsTweening(const T* target) {
    return Count(target) > 0;
  }
  static int KillAll(bool complete = false) { return KillKey(nullptr, complete); }
  // Every active top-level tween of the current engine.
  static int TotalActive() { return CountKey(nullptr); }

 private:
  static int KillKey(const void* key, bool complete);
  static int PauseKey(const void* key, bool paused);
  static int CountKey(const void* key);
};

}  // namespace engine
