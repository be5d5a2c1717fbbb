/*
 * Moves a progress bar over time, one step per frame, with values held to 0..1. ChangeValue gives
 * way to a running animation, while SetValue and UpdateCallback replace it.
 */
#include "house/PgBarController.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/ui/ProgressBar.h"

float PgBarController::Value() const { return PgBar ? PgBar->value() : 0.0f; }

void PgBarController::Set(float value) {
  if (PgBar) PgBar->SetValue(std::clamp(value, 0.0f, 1.0f));
}

void PgBarController::SetValue(float val) {
  StopAllCoroutines();
  IsProcessing = false;
  Set(val);
}

void PgBarController::ChangeValue(float targetValue, float animationTime) {
  if (IsProcessing) return;
  IsProcessing = true;
  // A Follow still in its waiting frame has the flag down, so it passes the check above and must
  // be stopped here.
  StopAllCoroutines();
  StartCoroutine(Change(std::clamp(targetValue, 0.0f, 1.0f), animationTime));
}

// From 0.2 to 0.6 over 2 s, the bar stands at 0.4 after 1 s. A time of 0 skips the loop and sets
// the target directly.
engine::Routine PgBarController::Change(float target, float animationTime) {
  const float start = Value();
  const double begun = engine::Time::time();
  for (double elapsed = 0; (elapsed = engine::Time::time() - begun) < animationTime && IsProcessing;
       co_await engine::NextFrame())
    Set(start + static_cast<float>(elapsed / animationTime) * (target - start));
  if (IsProcessing) SetValue(target);
}

void PgBarController::UpdateCallback(float updatedValue) {
  IsProcessing = false;
  StartCoroutine(Follow(updatedValue - Value()));
}

engine::Routine PgBarController::Follow(float difference) {
  // One frame first: an earlier animation sees the cleared flag and stops.
  co_await engine::NextFrame();
  IsProcessing = true;
  const float start = Value();
  const double begun = engine::Time::time();
  // The factor 2 is one over UpdateSeconds, so the two must change together.
  for (double elapsed = 0; (elapsed = engine::Time::time() - begun) < UpdateSeconds && IsProcessing;
       co_await engine::NextFrame())
    Set(start + static_cast<float>(elapsed) * 2.0f * difference);
  IsProcessing = false;
}
