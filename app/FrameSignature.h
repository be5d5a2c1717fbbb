#pragma once
// A digest of what the screen render reads this frame: every enabled camera (place, turn, size,
// colour, mask, clips, depth, target size), every visible drawable (place, size, colour, layer,
// label, text, texture) in scene order, and the input block's dim. Two frames with one digest draw
// the same picture, so the window shows the second without drawing it again.
#include <cstdint>

namespace app {

struct FrameSignature {
  static std::uint64_t Current();
};

}  // namespace app
