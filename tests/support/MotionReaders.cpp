#include "tests/support/MotionReaders.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"

namespace test {

int ActiveTweens(const engine::GameObject* object) {
  if (!object) return 0;
  int count = engine::Tweens::Count(object->transform()) + engine::Tweens::Count(object);
  for (const auto& component : object->components()) count += engine::Tweens::Count(component.get());
  return count;
}

namespace {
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

}  // namespace test
