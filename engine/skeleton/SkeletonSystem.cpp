/*
 * Reaches the skeleton system through KitState: Current gives a reference, Find a pointer to test.
 */
#include "engine/skeleton/SkeletonSystem.h"

#include "engine/KitState.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

SkeletonSystem& SkeletonSystem::Current() { return KitState<SkeletonSystem>::Get(); }

SkeletonSystem* SkeletonSystem::Find() { return KitState<SkeletonSystem>::Find(); }

}  // namespace engine
