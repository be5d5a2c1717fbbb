#pragma once
// Provider answers come back on the main thread at the start of a later frame, as the engine hands
// platform callbacks over.
#include <functional>

namespace sdk {

struct FrameDelivery {
  // Runs `work` in the input phase of the next frame, or `extraFrames` frames after it.
  static void Post(std::function<void()> work, int extraFrames = 0);
};

}  // namespace sdk
