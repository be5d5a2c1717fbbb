/*
 * Places a panel at a screen anchor plus an offset, then multiplies its scale by the interface
 * rates. When Tf_Childs has entries, the children are taken off before the move and put back
 * before the scaling, so the move leaves them where they are while the scaling still reaches them.
 * The scale is multiplied in place, so a second run would scale the panel again.
 */
#include "shell/UIScaler.h"

#include "engine/GameObject.h"
#include "shell/ResolutionController.h"
#include "shell/Screen.h"

void UIScaler::Start() {
  engine::Transform* self = transform();
  if (ancorType != StandardCoord::None) {
    // Every child detached here comes back, listed or not, so none is left loose in the scene.
    std::vector<engine::Transform*> detached;
    // With Tf_Childs empty nothing is detached, and the children travel with the panel.
    if (!Tf_Childs.empty()) {
      detached = self->children();
      for (engine::Transform* child : detached) child->SetParent(nullptr, true);
    }
    // The cast comes before the halving to keep the half of an odd size: a width of 1125 gives
    // 562.5, not 562.
    const float halfW = static_cast<float>(Screen::width) / 2;
    const float halfH = static_cast<float>(Screen::height) / 2;
    engine::Vec2 point;
    switch (ancorType) {
      case StandardCoord::TopLeft: point = {-halfW, halfH}; break;
      case StandardCoord::TopCenter: point = {0, halfH}; break;
      case StandardCoord::TopRight: point = {halfW, halfH}; break;
      case StandardCoord::MiddleLeft: point = {-halfW, 0}; break;
      case StandardCoord::MiddleRight: point = {halfW, 0}; break;
      case StandardCoord::BottomLeft: point = {-halfW, -halfH}; break;
      case StandardCoord::BottomRight: point = {halfW, -halfH}; break;
      case StandardCoord::BottomCenter: point = {0, -halfH}; break;
      case StandardCoord::MiddleCenter:
      case StandardCoord::None: break;
    }
    self->SetPosition({point.x + AnchorCorrection.x, point.y + AnchorCorrection.y, self->position().z});
    for (engine::Transform* child : detached) child->SetParent(self, true);
    for (engine::Transform* listed : Tf_Childs)
      if (listed && listed->parent() != self) listed->SetParent(self, true);
  }
  engine::Vec3 s = self->localScale();
  float factor = ResolutionController::MainUIScaleRate;
  // A ratio of 1.6 takes both rates, one of 1.8 only the first.
  if (ResolutionController::ScreenRatio() <= 1.7f) factor *= ResolutionController::ScaleToRate();
  self->SetLocalScale({s.x * factor, s.y * factor, 1});
}
