#pragma once
// Harness readers for what moves: tweens on an object, the skeleton's tracks, animators, particles.
#include <string>

#include "engine/GameObject.h"

namespace test {

// Active tweens on the object's transform or any of its components.
int ActiveTweens(const engine::GameObject* object);
// The animation on a track of the object's skeleton; empty when it has no skeleton or the track is
// empty.
std::string SkeletonAnimationName(const engine::GameObject* object, int track = 0);
// The skeleton's track time on a track (animation seconds), 0 when nothing plays.
float SkeletonTrackTime(const engine::GameObject* object, int track = 0);

// The clip the object's animator plays (empty without one), one of its bools, and whether the
// object's particle system plays.
std::string AnimatorClip(const engine::GameObject* object);
bool AnimatorBool(const engine::GameObject* object, const std::string& name);
bool ParticlesPlaying(const engine::GameObject* object);

}  // namespace test
