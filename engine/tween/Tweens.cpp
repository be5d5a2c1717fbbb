/*
 * Builds tweens and hands them to the current engine's TweenManager, which steps them from then
 * on. A factory returns its tween at once and the manager skips it for the rest of that frame, so
 * the caller can still chain an ease, delay, target or callbacks before it first moves. The
 * control functions work the other way: they look for an existing manager and run a small action
 * on each active top-level tween that matches a target key.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/ColorTween.h"
#include "engine/tween/FloatTween.h"
#include "engine/tween/PunchScaleTween.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
using Property = TransformTween::Property;

TweenPtr MakeTransform(Transform* transform, Property property, Vec3 to, float duration, unsigned axes) {
  return TweenManager::Current().Add(std::make_shared<TransformTween>(transform, property, to, duration, axes));
}
}  // namespace

TweenPtr Tweens::Move(Transform* transform, Vec3 to, float duration) {
  return MakeTransform(transform, Property::Position, to, duration, TransformTween::kAll);
}
TweenPtr Tweens::MoveX(Transform* transform, float to, float duration) {
  // The zeros are fillers: with only kX in the mask, y and z are left alone, so MoveX(tf, 230, 1)
  // does not pull the object to y = 0.
  return MakeTransform(transform, Property::Position, {to, 0, 0}, duration, TransformTween::kX);
}
TweenPtr Tweens::MoveY(Transform* transform, float to, float duration) {
  return MakeTransform(transform, Property::Position, {0, to, 0}, duration, TransformTween::kY);
}
TweenPtr Tweens::LocalMove(Transform* transform, Vec3 to, float duration) {
  return MakeTransform(transform, Property::LocalPosition, to, duration, TransformTween::kAll);
}
TweenPtr Tweens::LocalMoveX(Transform* transform, float to, float duration) {
  return MakeTransform(transform, Property::LocalPosition, {to, 0, 0}, duration, TransformTween::kX);
}
TweenPtr Tweens::LocalMoveY(Transform* transform, float to, float duration) {
  return MakeTransform(transform, Property::LocalPosition, {0, to, 0}, duration, TransformTween::kY);
}
TweenPtr Tweens::Scale(Transform* transform, Vec3 to, float duration) {
  return MakeTransform(transform, Property::LocalScale, to, duration, TransformTween::kAll);
}
TweenPtr Tweens::Scale(Transform* transform, float to, float duration) {
  return Scale(transform, Vec3{to, to, to}, duration);
}

TweenPtr Tweens::PunchScale(Transform* transform, Vec3 strength, float duration, int vibrato, float elasticity) {
  return TweenManager::Current().Add(
      std::make_shared<PunchScaleTween>(transform, strength, duration, vibrato, elasticity));
}

TweenPtr Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  return TweenManager::Current().Add(std::make_shared<FloatTween>(std::move(getter), std::move(setter), to, duration));
}

TweenPtr Tweens::Fade(ColorTarget* target, float alpha, float duration) {
  return TweenManager::Current().Add(std::make_shared<ColorTween>(target, alpha, duration));
}

TweenPtr Tweens::ColorTo(ColorTarget* target, Color to, float duration) {
  return TweenManager::Current().Add(std::make_shared<ColorTween>(target, to, duration));
}

std::shared_ptr<Sequence> Tweens::MakeSequence() {
  // Held as its own type because Add returns a plain TweenPtr, while the caller needs the
  // sequence's Append, Join and Insert.
  auto sequence = std::make_shared<Sequence>();
  TweenManager::Current().Add(sequence);
  return sequence;
}

TweenPtr Tweens::DelayedCall(float seconds, std::function<void()> callback) {
  // A tween with nothing to set serves as the timer, and its completion is the call. Even with
  // seconds at 0 the callback waits for a later step and does not run inside DelayedCall.
  auto call = std::make_shared<FloatTween>(0.0f, nullptr, 0.0f, seconds);
  call->SetEase(Ease::Linear).OnComplete(std::move(callback));
  return TweenManager::Current().Add(call);
}

int Tweens::KillKey(const void* key, bool complete) {
  auto* manager = TweenManager::Find();
  // Find, unlike Current, makes no manager, so the answer is 0 if no tween was ever made. Killed
  // tweens are only flagged here and leave the list in the next step, which keeps ForTarget's
  // indices valid.
  return manager ? manager->ForTarget(key, [complete](Tween& t) { t.Kill(complete); }) : 0;
}

int Tweens::PauseKey(const void* key, bool paused) {
  auto* manager = TweenManager::Find();
  return manager ? manager->ForTarget(key, [paused](Tween& t) { paused ? t.Pause() : t.Play(); }) : 0;
}

int Tweens::CountKey(const void* key) {
  auto* manager = TweenManager::Find();
  return manager ? manager->ForTarget(key, [](Tween&) {}) : 0;
}

}  // namespace engine
