#pragma once
// How a full-screen fade runs: to black, from black, or to black and back.
enum class FadeEffectType : int { In = 0, Out = 1, Both = 2 };
