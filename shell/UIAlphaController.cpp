/*
 * Applies one alpha or colour to three lists of members and animates the alpha over time. `FadeIn`
 * and `FadeOut` both go through `Fade`, which stops the previous fade and then either jumps to the
 * end state or starts `Fading`. Both ways close with `Finish`, so the end state is the same with
 * or without the animation.
 */
#include "shell/UIAlphaController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PackedSprite.h"

void UIAlphaController::SetAlpha(float a) {
  // Null entries are skipped, so the lists may have gaps.
  for (engine::ui::PackedSprite* sprite : packedSprites)
    if (sprite) sprite->SetAlpha(a);
  for (engine::TextMesh* text : textMeshPros)
    if (text) text->SetAlpha(a);
  for (engine::SkeletonAnimation* spine : spines)
    if (spine) spine->SetAlpha(a);
}

void UIAlphaController::SetColor(engine::Color c) {
  for (engine::ui::PackedSprite* sprite : packedSprites)
    if (sprite) sprite->SetColor(c);
  for (engine::TextMesh* text : textMeshPros)
    if (text) text->SetColor(c);
  for (engine::SkeletonAnimation* spine : spines)
    if (spine) spine->SetColor(c);
}

void UIAlphaController::FadeIn(float animationTime, bool effecting) { Fade(animationTime, effecting, true); }
void UIAlphaController::FadeOut(float animationTime, bool effecting) { Fade(animationTime, effecting, false); }

// A fade-in does not activate the object; on an inactive one it only sets the alpha to 1.
void UIAlphaController::Finish(bool in) {
  SetAlpha(in ? 1.0f : 0.0f);
  if (!in) gameObject()->SetActive(false);
}

void UIAlphaController::Fade(float animationTime, bool effecting, bool in) {
  StopCoroutine(fade_);
  fade_ = {};
  if (!effecting) {
    Finish(in);
    return;
  }
  // No routine runs on an inactive object: the fade ends where it would have ended.
  if (!gameObject()->activeInHierarchy()) {
    Finish(in);
    return;
  }
  if (in) {
    // The punch lasts twice as long as the fade, so it is still settling when the alpha reaches 1.
    engine::Tweens::PunchScale(transform(), engine::Vec3{0.1f, 0.1f, 0.1f}, 2 * animationTime, 2, 1)
        ->SetEase(engine::Ease::OutBack);
  }
  fade_ = StartCoroutine(Fading(animationTime, in));
}

engine::Routine UIAlphaController::Fading(float animationTime, bool in) {
  const double start = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - start) < animationTime; co_await engine::NextFrame()) {
    // A fade-out of 0.5 s is at t = 0.4 after 0.2 s, which gives alpha 0.6.
    const float t = static_cast<float>(elapsed / animationTime);
    SetAlpha(in ? t : 1 - t);
  }
  // The handle is dropped first, so a later `Fade` does not try to stop a finished routine.
  fade_ = {};
  Finish(in);
}
