/*
 * Recomputes the scale from the elapsed time on every frame, so uneven frames do not change the
 * duration; `target` must stay alive until the routine ends.
 */
#include "shell/ScaleRamp.h"

#include "engine/Time.h"
#include "engine/Transform.h"

engine::Routine ScaleRamp(engine::Transform* target, float seconds, float from, float to) {
  const double begin = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - begin) < seconds; co_await engine::NextFrame()) {
    const float s = from - static_cast<float>(elapsed / seconds) * (from - to);
    if (target) target->SetLocalScale(engine::Vec3{s, s, 1});
  }
  // The loop stops short of `to`, and never runs when `seconds` is 0.
  if (target) target->SetLocalScale(engine::Vec3{to, to, 1});
}
