/*
 * Places its object against a screen edge, corner or the centre, in coordinates whose origin is
 * the screen centre.
 */
#include "shell/ObjectResolution.h"

#include "engine/GameObject.h"
#include "shell/ResolutionController.h"
#include "shell/Screen.h"

void ObjectResolution::Start() {
  const float scale = ResolutionController::Scale();
  const engine::Vec2 c = CorrectionVector * scale;
  // Half the scaled size plus the correction, so the object's edge, not its middle, meets the
  // border. With scale 1, size 100x50, no correction and an 800x600 screen, TopLeft gives (50 -
  // 400, 300 - 25) = (-350, 275).
  const engine::Vec2 h = objectLengthVector * scale * 0.5f + c;
  const float halfW = static_cast<float>(Screen::width) / 2;
  const float halfH = static_cast<float>(Screen::height) / 2;
  engine::Vec2 p;
  switch (standard_coord) {
    case StandardCoord::TopLeft: p = {h.x - halfW, halfH - h.y}; break;
    case StandardCoord::TopCenter: p = {c.x, halfH - h.y}; break;
    case StandardCoord::TopRight: p = {halfW - h.x, halfH - h.y}; break;
    case StandardCoord::MiddleLeft: p = {h.x - halfW, c.y}; break;
    case StandardCoord::MiddleRight: p = {halfW - h.x, c.y}; break;
    case StandardCoord::MiddleCenter: p = {c.x, c.y}; break;
    case StandardCoord::BottomLeft: p = {h.x - halfW, h.y - halfH}; break;
    case StandardCoord::BottomRight: p = {halfW - h.x, h.y - halfH}; break;
    case StandardCoord::BottomCenter: p = {c.x, h.y - halfH}; break;
    case StandardCoord::None: p = {0, 0}; break;
  }
  transform()->SetPosition({p.x, p.y, transform()->position().z});
}
