/*
 * Fades the hint's image and text by stepping one common alpha in coroutines on the fixed step.
 * Enable runs Show, which clears IsEnable and calls back once the hint is gone. ForceHide stops
 * that routine first, so neither happens, and fades from the current alpha instead.
 */
#include "story/CartoonSkipBtn.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"

void CartoonSkipBtn::Start() { SetAlpha(0); }

void CartoonSkipBtn::SetAlpha(float a) {
  if (image) image->SetAlpha(a);
  if (text) text->SetAlpha(a);
}

float CartoonSkipBtn::Alpha() const { return image ? image->alpha() : text ? text->color().a : 0; }

void CartoonSkipBtn::Enable(float duration, std::function<void()> disable_callback) {
  if (IsEnable) return;
  IsEnable = true;
  running_ = StartCoroutine(Show(std::max(duration, 1.0f), std::move(disable_callback)));
}

void CartoonSkipBtn::ForceHide() {
  StopAllCoroutines();
  running_ = StartCoroutine(FadeOut(Alpha()));
}

engine::Routine CartoonSkipBtn::Show(float duration, std::function<void()> disable_callback) {
  for (float elapsed = 0; elapsed < FadeSeconds; elapsed += engine::Time::fixedDeltaTime()) {
    SetAlpha(elapsed / FadeSeconds);
    co_await engine::FixedStep();
  }
  SetAlpha(1);
  // Both fades count towards the duration: 1 s leaves 0.6 s at full alpha. The minimum set in
  // Enable keeps this wait above zero.
  co_await engine::Seconds(duration - 2 * FadeSeconds);
  for (float elapsed = 0; elapsed < FadeSeconds; elapsed += engine::Time::fixedDeltaTime()) {
    SetAlpha(1 - elapsed / FadeSeconds);
    co_await engine::FixedStep();
  }
  SetAlpha(0);
  IsEnable = false;
  if (disable_callback) disable_callback();
}

engine::Routine CartoonSkipBtn::FadeOut(float from) {
  for (float elapsed = 0; elapsed < FadeSeconds; elapsed += engine::Time::fixedDeltaTime()) {
    SetAlpha(from * (1 - elapsed / FadeSeconds));
    co_await engine::FixedStep();
  }
  SetAlpha(0);
}
