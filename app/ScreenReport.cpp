/*
 * Walks the cameras and, for each, the engine's objects and their components, and turns the
 * drawables that camera shows into JSON entries written to one file. The small helpers supply an
 * entry's path, mask flag and pixel rect. A drawable seen by two cameras is listed twice, once
 * under each camera's name. Nothing in the scene is changed, so the report can be taken beside a
 * screenshot of the same frame.
 */
#include "app/ScreenReport.h"

#ifdef QUILLBIT_DEV_TOOLS

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Layers.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Drawable.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/ClippingMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h"

namespace app {

namespace {

// "Root/Child/Leaf", so a finding names the object the way tests find it.
std::string PathOf(const engine::GameObject& object) {
  // Built from the leaf upwards, putting each parent's name in front.
  std::string path = object.name();
  for (const engine::Transform* up = object.transform()->parent(); up; up = up->parent())
    path = up->gameObject()->name() + "/" + path;
  return path;
}

// Inside a scroll list or a clipped panel: drawn only where the mask lets it, so never "off the screen".
bool Masked(const engine::GameObject& object) {
  // The search starts at the parent, so a mask on the object itself does not count.
  for (const engine::Transform* up = object.transform()->parent(); up; up = up->parent())
    if (up->gameObject()->GetComponent<engine::ui::ClippingMask>() || up->gameObject()->GetComponent<engine::ui::ScrollRect>() ||
        up->gameObject()->GetComponent<engine::ui::ScrollList>())
      return true;
  return false;
}

// Keeps one decimal, so 12.34 is reported as 12.3.
double Round(float value) { return std::round(static_cast<double>(value) * 10) / 10; }

// Projects two opposite corners and orders them afterwards, so a mirrored drawable still gets a
// positive size: corners at x 300 and 100 give left 100 and width 200.
engine::Json Rect(const engine::Camera& camera, const engine::Drawable& drawable) {
  const engine::Vec3 centre = drawable.DrawPosition();
  const engine::Vec2 size = drawable.DrawSize();
  const engine::Vec3 a = camera.WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, centre.z});
  const engine::Vec3 b = camera.WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, centre.z});
  return engine::Json::array({Round(std::min(a.x, b.x)), Round(std::min(a.y, b.y)), Round(std::fabs(b.x - a.x)),
                              Round(std::fabs(b.y - a.y))});
}

}  // namespace

bool ScreenReport::Write(const std::string& path) {
  engine::Json report = {{"screen", {engine::Screen::width, engine::Screen::height}}, {"drawn", engine::Json::array()}};
  engine::Engine* engine = engine::Engine::TryCurrent();
  for (const engine::Camera* camera : engine::Camera::allCameras()) {
    // With no engine there are no objects to walk; the file is still written, with an empty drawn
    // list.
    if (!engine) break;
    // World units to pixels: 0.01 units per pixel gives 100 pixels per unit. The floor prevents a
    // division by zero.
    const float pixelsPerUnit = 1.0f / std::max(1e-6f, camera->UnitsPerPixel());
    for (const auto& object : engine->objects()) {
      if (!object->activeInHierarchy() || object->destroyQueued()) continue;
      for (const auto& component : object->components()) {
        const auto* drawable = dynamic_cast<const engine::Drawable*>(component.get());
        // There is no test against the screen edges here, so a drawable lying outside the screen
        // is still listed with its rect.
        if (!drawable || !drawable->DrawVisible() || !camera->Sees(drawable->DrawLayer())) continue;
        // Depth is the plain z difference, so this clip test fits cameras that look along z.
        const float depth = drawable->DrawPosition().z - camera->transform()->position().z;
        if (depth < camera->nearClipPlane() || depth > camera->farClipPlane()) continue;
        engine::Json item = {{"object", PathOf(*object)}, {"camera", camera->gameObject()->name()},
                             {"rect", Rect(*camera, *drawable)}, {"masked", Masked(*object)}};
        // Text and skeletons are tested before the texture, so one that also has a texture keeps
        // its own kind.
        if (const auto* text = dynamic_cast<const engine::TextMesh*>(drawable)) {
          // Measured and box widths in screen pixels, through the object's scale.
          const engine::Vec3 scale = object->transform()->lossyScale();
          item["kind"] = "text";
          item["text"] = text->plainText();
          // For example, 2 units wide at scale 0.5 and 100 pixels per unit is 100 pixels. The
          // absolute scale keeps a mirrored text's width positive.
          item["width"] = Round(text->preferredWidth() * std::fabs(scale.x) * pixelsPerUnit);
          item["box"] = {Round(text->boxSize().x * std::fabs(scale.x) * pixelsPerUnit),
                         Round(text->boxSize().y * std::fabs(scale.y) * pixelsPerUnit)};
        } else if (const auto* skeleton = dynamic_cast<const engine::SkeletonAnimation*>(drawable)) {
          item["kind"] = "skeleton";
          item["name"] = skeleton->data().model();
          item["label"] = drawable->DrawLabel();
        } else if (drawable->DrawTexture()) {
          item["kind"] = "texture";
        } else {
          item["kind"] = "sprite";
          item["name"] = drawable->DrawLabel();
        }
        report["drawn"].push_back(std::move(item));
      }
    }
  }
  std::ofstream out(path);
  out << report.dump(1) << '\n';
  if (!out) {
    std::fprintf(stderr, "quillbit: cannot write the screen report %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace app

#endif
