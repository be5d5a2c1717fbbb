/*
 * Drives a fade from elapsed game time, so slow frames do not lengthen it; zero seconds skips the
 * loop and its division.
 */
#include "shell/AlphaRamp.h"

#include "engine/Time.h"

engine::Routine AlphaRamp(std::function<void(float)> set, float seconds, bool in) {
  const double start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < seconds; co_await engine::NextFrame())
    set(static_cast<float>(in ? elapsed / seconds : 1 - elapsed / seconds));
  set(in ? 1.0f : 0.0f);
}
