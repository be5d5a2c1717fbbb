#include "engine/ui/UIInput.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Physics.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TouchRouter.h"

namespace engine::ui {

namespace {
// The standard UI view, used when no camera is tagged "UICamera".
constexpr float kDefaultUICameraZ = -1500.0f;
constexpr float kDefaultUIFarClip = 3000.0f;
// True when the hit lies on a row of a scroll list but outside the list's viewable area.
bool ClippedByList(const RaycastHit& hit) {
  const Transform* parent = hit.transform()->parent();
  const ScrollList* list = parent ? parent->gameObject()->GetComponentInParent<ScrollList>() : nullptr;
  if (!list) return false;
  const Vec3 centre = list->transform()->position();
  const Vec3 scale = list->transform()->lossyScale();
  return std::fabs(hit.point.x - centre.x) > std::fabs(list->viewableWidth() * scale.x) * 0.5f + 1e-3f ||
         std::fabs(hit.point.y - centre.y) > std::fabs(list->viewableHeight() * scale.y) * 0.5f + 1e-3f;
}

}  // namespace

void UIInput::SetBlocked(bool blocked) { TouchRouter::Current().blocked = blocked; }

bool UIInput::IsBlocked() {
  const TouchRouter* router = TouchRouter::Find();
  return router && router->blocked;
}

void UIInput::EnsureRouting() { TouchRouter::Current(); }

bool UIInput::HitTest(Vec2 screenPoint, RaycastHit& hit) {
  Ray ray;
  float reach = kDefaultUIFarClip;
  if (const Camera* camera = Camera::ui()) {
    ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    reach = camera->farClipPlane() - camera->nearClipPlane();
  } else {
    // One unit per pixel around the screen centre.
    const float halfWidth = static_cast<float>(Screen::width) * 0.5f;
    const float halfHeight = static_cast<float>(Screen::height) * 0.5f;
    ray = Ray({screenPoint.x - halfWidth, screenPoint.y - halfHeight, kDefaultUICameraZ}, {0, 0, 1});
  }
  // Rows scrolled out of their list's view are not there to touch.
  for (const RaycastHit& candidate : Physics::RaycastAll(ray, reach, Layers::Mask(Layers::UI))) {
    if (ClippedByList(candidate)) continue;
    hit = candidate;
    return true;
  }
  hit = RaycastHit{};
  return false;
}

Vec3 UIInput::ScreenToUIWorld(Vec2 screenPoint) {
  if (const Camera* camera = Camera::ui()) {
    const float depth = -camera->transform()->position().z;
    Vec3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    world.z = 0;
    return world;
  }
  return {screenPoint.x - static_cast<float>(Screen::width) * 0.5f,
          screenPoint.y - static_cast<float>(Screen::height) * 0.5f, 0};
}

Button* UIInput::ButtonAt(Vec2 screenPoint) {
  RaycastHit hit;
  if (!HitTest(screenPoint, hit)) return nullptr;
  return hit.gameObject()->GetComponent<Button>();
}

}  // namespace engine::ui
