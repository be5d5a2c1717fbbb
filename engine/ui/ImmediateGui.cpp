#ifdef QUILLBIT_DEV_TOOLS
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/KitState.h"
#include "engine/Screen.h"

namespace engine {
namespace {

struct GuiState {
  std::vector<std::string> pressed;  // by the harness, for the frame in progress or the next
  std::vector<std::string> drawing, drawn;
  int framesLeft = 0;  // a press lasts through one whole frame
  void Step(float, float) {
    drawn = std::move(drawing);
    drawing.clear();
    if (framesLeft > 0 && --framesLeft == 0) pressed.clear();
  }
};

}  // namespace

bool ImmediateGui::Button(Rect rect, std::string_view label) {
  GuiState& state = KitState<GuiState>::Get();
  state.drawing.emplace_back(label);
  if (auto found = std::find(state.pressed.begin(), state.pressed.end(), label); found != state.pressed.end()) {
    state.pressed.erase(found);
    return true;
  }
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.phase != TouchPhase::Began) continue;
    const float x = touch.position.x;
    const float y = static_cast<float>(Screen::height) - touch.position.y;  // touches count from the bottom
    if (x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height) return true;
  }
  return false;
}

void ImmediateGui::PressByLabel(std::string label) {
  GuiState& state = KitState<GuiState>::Get();
  state.pressed.push_back(std::move(label));
  state.framesLeft = 2;  // the frame in progress, if any, and the next
}

std::vector<std::string> ImmediateGui::DrawnLabels() { return KitState<GuiState>::Get().drawn; }

}  // namespace engine
#endif
