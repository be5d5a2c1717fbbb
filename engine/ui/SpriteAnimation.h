#pragma once
// One state animation of a packed sprite: its frames (sprite names, from a packed sheet) and, for a
// moving one, the frame rate. A state with one frame is a still state (toggles, tab backs, icons).
#include <string>
#include <vector>

namespace engine::ui {

struct SpriteAnimation {
  std::string name;
  std::vector<std::string> frames;
  // 0 holds the first frame; otherwise frames advance on game time.
  float framesPerSecond = 0;
  bool loop = true;
};

}  // namespace engine::ui
