#pragma once
// The lobby's full-screen fade: in, out, or in then out.
enum class FadeEffectType : int { In = 0, Out = 1, Both = 2 };
