#pragma once
// A linear shrink or growth of a transform's (x, y) scale on the game clock, frame by frame over
// `seconds`, ending exactly at `to`; z stays 1. Flying icons shrink their end marker this way.
#include "engine/Routine.h"

namespace engine {
class Transform;
}

engine::Routine ScaleRamp(engine::Transform* target, float seconds, float from, float to);
