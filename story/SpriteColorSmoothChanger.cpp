/*
 * Runs one colour fade at a time: Play stops a fade still in progress, whose callback is then not
 * called, and starts Change, which sets a blended colour each frame.
 */
#include "story/SpriteColorSmoothChanger.h"

#include "engine/Time.h"
#include "engine/ui/PackedSprite.h"

void SpriteColorSmoothChanger::Play(engine::Color _startColor, engine::Color _endColor,
                                    std::function<void()> endCallback) {
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(Change(_startColor, _endColor, std::move(endCallback)));
}

engine::Routine SpriteColorSmoothChanger::Change(engine::Color from, engine::Color to,
                                                 std::function<void()> endCallback) {
  float elapsed = 0;
  while (elapsed < duration) {
    const float t = elapsed / duration;
    if (Ps_Target)
      Ps_Target->SetColor({from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                           from.a + (to.a - from.a) * t});
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  // The loop ends without reaching t = 1, so the exact end colour is set here; with a duration of
  // 0 this is the only colour set.
  if (Ps_Target) Ps_Target->SetColor(to);
  if (endCallback) endCallback();
}
