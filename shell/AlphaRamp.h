#pragma once
// A linear fade on the game clock: `set` hears the alpha of each frame, from 0 to 1 (in) or 1 to 0
// (out) over `seconds`, and the exact end value last.
#include <functional>

#include "engine/Routine.h"

engine::Routine AlphaRamp(std::function<void(float)> set, float seconds, bool in);
