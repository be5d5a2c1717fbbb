#pragma once
// What the player's screen shows in one frame: the engine's screen render with rounded sprites (every
// camera in depth order, the UI camera over the main one), then, while the global input block is on, a
// dim layer over everything so a blocked screen reads as such.
// The window, --screenshot and the frame benchmark all draw through here.
#include "engine/render/Texture2D.h"

namespace app {

struct ScreenFrame {
  static void Draw(engine::Texture2D& target);
  // How much of each colour the dim layer keeps.
  static constexpr float kBlockedBrightness = 0.7f;
};

}  // namespace app
