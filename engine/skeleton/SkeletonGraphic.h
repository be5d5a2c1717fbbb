#pragma once
// A skeleton drawn on a canvas: the same skins, tracks and events as a world skeleton.
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

class SkeletonGraphic : public SkeletonAnimation {};

}  // namespace engine
