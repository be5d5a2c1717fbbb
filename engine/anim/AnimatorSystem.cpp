/*
 * Reaches the animator system through KitState: Current gives a reference, Find a pointer that
 * ~Animator checks for null.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/KitState.h"
#include "engine/anim/Animator.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Current() { return KitState<AnimatorSystem>::Get(); }

AnimatorSystem* AnimatorSystem::Find() { return KitState<AnimatorSystem>::Find(); }

}  // namespace engine
