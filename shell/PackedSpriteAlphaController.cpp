/*
 * Drives a sprite's look in one of two ways: a colour copied over on each fixed step, or an alpha
 * fade run as a coroutine.
 */
#include "shell/PackedSpriteAlphaController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/PackedSprite.h"

void PackedSpriteAlphaController::Start() {
  if (!myPackedSprite) myPackedSprite = GetComponent<engine::ui::PackedSprite>();
}

void PackedSpriteAlphaController::FixedUpdate() {
  if (UsedInAnimator && myPackedSprite) myPackedSprite->SetColor(color);
}

void PackedSpriteAlphaController::SetAlpha(float targetAlpha, float fadeTime) {
  // Looked up here too, since SetAlpha may be called before Start has run.
  if (!myPackedSprite) myPackedSprite = GetComponent<engine::ui::PackedSprite>();
  StopAllCoroutines();
  StartCoroutine(Fade(targetAlpha, fadeTime));
}

engine::Routine PackedSpriteAlphaController::Fade(float targetAlpha, float fadeTime) {
  if (!myPackedSprite) co_return;
  const float from = myPackedSprite->alpha();
  const double start = engine::Time::time();
  // With a fadeTime of 0 the loop body never runs, so nothing divides by zero and the target is
  // set at once.
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < fadeTime; co_await engine::NextFrame())
    myPackedSprite->SetAlpha(from + (targetAlpha - from) * static_cast<float>(elapsed / fadeTime));
  myPackedSprite->SetAlpha(targetAlpha);
}
