#pragma once
// The immediate-mode on-screen buttons of the developer panels: a component calls Button every frame
// (in Update) and gets true in the frame its button is pressed. Rectangles are in screen points from
// the top-left corner. Developer builds only.
#ifdef QUILLBIT_DEV_TOOLS
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ImmediateGui {
  struct Rect {
    float x, y, width, height;
  };
  // True when a finger went down inside the rectangle this frame, or the harness pressed the label.
  static bool Button(Rect rect, std::string_view label);

  // The label's next Button call (within the next frame) reads as pressed.
  static void PressByLabel(std::string label);
  // The labels drawn in the last finished frame.
  static std::vector<std::string> DrawnLabels();
};

}  // namespace engine
#endif
