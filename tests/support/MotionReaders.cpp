/*
 * Answers questions about what moves on a game object by finding the component concerned and
 * reading its present state. A null object or a missing component gives the idle answer (zero,
 * false or an empty string), so a test can pass in the result of a failed lookup directly.
 */
#include "tests/support/MotionReaders.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"

namespace test {

int ActiveTweens(const engine::GameObject* object) {
  if (!object) return 0;
  // The result is a sum over separate targets: the transform, the object itself and then each of
  // its components.
  int count = engine::Tweens::Count(object->transform()) + engine::Tweens::Count(object);
  for (const auto& component : object->components()) count += engine::Tweens::Count(component.get());
  return count;
}

namespace {
// Null stands for three cases alike (no object, no skeleton, nothing on the track), so the callers
// need a single check.
const engine::TrackEntry* Current(const engine::GameObject* object, int track) {
  auto* skeleton = object ? object->GetComponent<engine::SkeletonAnimation>() : nullptr;
  return skeleton ? skeleton->state().GetCurrent(track) : nullptr;
}
}  // namespace

std::string SkeletonAnimationName(const engine::GameObject* object, int track) {
  const auto* entry = Current(object, track);
  return entry ? entry->animationName() : std::string();
}

float SkeletonTrackTime(const engine::GameObject* object, int track) {
  const auto* entry = Current(object, track);
  return entry ? entry->trackTime() : 0.0f;
}

std::string AnimatorClip(const engine::GameObject* object) {
  auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
  return animator ? animator->currentClip() : std::string();
}

bool AnimatorBool(const engine::GameObject* object, const std::string& name) {
  auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
  return animator && animator->GetBool(name);
}

bool ParticlesPlaying(const engine::GameObject* object) {
  auto* particles = object ? object->GetComponent<engine::ParticleSystem>() : nullptr;
  return particles && particles->isPlaying();
}

}  // namespace test
