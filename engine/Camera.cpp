/*
 * Keeps a list of the engine's cameras and converts points between world, screen and viewport.
 * Constructor and destructor keep the list current, and main, ui and allCameras pick the enabled
 * ones on active objects from it. The conversions go through camera space, where z is the depth
 * along the view, and share one pixel size, so for points off the camera's plane
 * ScreenToWorldPoint undoes WorldToScreenPoint when given the z that it returned.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/KitState.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace engine {

namespace {

// The engine's cameras in the order they were made, so that finding the main or the UI camera, which
// touch routing does every frame, looks at a handful of components instead of every object.
struct CameraList {
  std::vector<Camera*> cameras;
  void Step(float, float) {}
};

std::vector<Camera*> LiveCameras() {
  std::vector<Camera*> live;
  if (const CameraList* list = KitState<CameraList>::Find())
    for (Camera* camera : list->cameras)
      if (camera->enabled() && camera->gameObject() && camera->gameObject()->activeInHierarchy()) live.push_back(camera);
  return live;
}

// With several cameras under one tag the earliest made wins; a disabled or inactive one is passed
// over, so the next takes its place.
Camera* FirstTagged(const char* tag) {
  if (const CameraList* list = KitState<CameraList>::Find())
    for (Camera* camera : list->cameras)
      if (camera->enabled() && camera->gameObject() && camera->gameObject()->activeInHierarchy() &&
          camera->gameObject()->CompareTag(tag))
        return camera;
  return nullptr;
}

}  // namespace

Camera::Camera() {
  // Without a current engine the camera joins no list, so main, ui and allCameras will not find it
  // later either.
  if (Engine::TryCurrent()) KitState<CameraList>::Get().cameras.push_back(this);
}

Camera::~Camera() {
  if (CameraList* list = KitState<CameraList>::Find()) std::erase(list->cameras, this);
}

Camera* Camera::main() { return Engine::TryCurrent() ? FirstTagged(kMainCameraTag) : nullptr; }
Camera* Camera::ui() { return Engine::TryCurrent() ? FirstTagged(kUICameraTag) : nullptr; }

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras;
  if (!Engine::TryCurrent()) return cameras;
  cameras = LiveCameras();
  // Stable, so cameras of equal depth stay in creation order.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return cameras;
}

// A target size of 0 means the screen's size. At least 1 comes back, so the conversions can divide
// by it.
int Camera::pixelWidth() const { return targetWidth_ > 0 ? targetWidth_ : std::max(1, Screen::width); }
int Camera::pixelHeight() const { return targetHeight_ > 0 ? targetHeight_ : std::max(1, Screen::height); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

void Camera::SetTargetSize(int width, int height) {
  targetWidth_ = std::max(0, width);
  targetHeight_ = std::max(0, height);
}

float Camera::UnitsPerPixel() const {
  // orthographicSize_ is half the visible height: 5 on 1000 pixels gives 0.01 units a pixel.
  if (orthographic_) return 2.0f * orthographicSize_ / static_cast<float>(pixelHeight());
  // Perspective: at unit distance.
  return 2.0f * std::tan(fieldOfView_ * 0.5f * kDeg2Rad) / static_cast<float>(pixelHeight());
}

Vec2 Camera::OrthographicHalfExtents() const { return {orthographicSize_ * aspect(), orthographicSize_}; }

Vec3 Camera::ToCameraSpace(Vec3 world) const {
  return transform()->rotation().Inverse() * (world - transform()->position());
}

Vec3 Camera::FromCameraSpace(Vec3 local) const {
  return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec3 screenPoint) const {
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  if (orthographic_) {
    const float upp = UnitsPerPixel();
    // Parallel rays: the pixel moves the origin on the near plane and the direction stays the
    // same. With 0.01 units a pixel and height 1000, y 750 starts 2.5 above the centre.
    const Vec3 local{(screenPoint.x - w * 0.5f) * upp, (screenPoint.y - h * 0.5f) * upp, nearClip_};
    return Ray(FromCameraSpace(local), transform()->forward());
  }
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
  // The point seen through the pixel at depth 1: the middle gives 0, the right edge tanHalf *
  // aspect. Scaling it by nearClip_ puts the ray's origin on the near plane.
  const Vec3 through{(screenPoint.x / w * 2.0f - 1.0f) * tanHalf * aspect(), (screenPoint.y / h * 2.0f - 1.0f) * tanHalf,
                     1.0f};
  const Vec3 direction = transform()->rotation() * through;
  return Ray(FromCameraSpace(through * nearClip_), direction);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  const Vec3 local = ToCameraSpace(world);
  if (orthographic_) {
    const float upp = UnitsPerPixel();
    return {w * 0.5f + local.x / upp, h * 0.5f + local.y / upp, local.z};
  }
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
  // A point on the camera's plane has no projection; it lands at the centre rather than at infinity.
  const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
  // The returned z is the true depth, not the replaced one; a negative value tells the caller that
  // the point lies behind the camera, where x and y come out mirrored.
  return {w * 0.5f * (1.0f + local.x / (z * tanHalf * aspect())), h * 0.5f * (1.0f + local.y / (z * tanHalf)),
          local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPoint) const {
  const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  if (orthographic_) {
    const float upp = UnitsPerPixel();
    return FromCameraSpace({(screenPoint.x - w * 0.5f) * upp, (screenPoint.y - h * 0.5f) * upp, screenPoint.z});
  }
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
  // Depth from the camera, not from the near plane; 0 collapses every pixel onto the camera's
  // position.
  const float z = screenPoint.z;
  return FromCameraSpace({(screenPoint.x / w * 2.0f - 1.0f) * tanHalf * aspect() * z,
                          (screenPoint.y / h * 2.0f - 1.0f) * tanHalf * z, z});
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 screen = WorldToScreenPoint(world);
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  return ScreenToWorldPoint({viewport.x * static_cast<float>(pixelWidth()),
                             viewport.y * static_cast<float>(pixelHeight()), viewport.z});
}

// Depth, near plane and target size stay this camera's own, so the two show the same area only at
// the same aspect.
void Camera::CopyView(const Camera& other) {
  transform()->SetPosition(other.transform()->position());
  transform()->SetRotation(other.transform()->rotation());
  orthographic_ = other.orthographic_;
  orthographicSize_ = other.orthographicSize_;
  fieldOfView_ = other.fieldOfView_;
}

}  // namespace engine
