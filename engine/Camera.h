#pragma once
// A camera on a game object: it looks along its transform's forward (+z unrotated), so a smaller z is
// nearer. Orthographic by default: `orthographicSize` is half the view's height in world units, and a
// UI camera with size = screen height / 2 maps one world unit to one screen pixel.
//
// Screen points are in pixels from the bottom-left corner of the camera's target (the screen, or the
// size set with SetTargetSize for off-screen rendering), as touches are; a screen point's z is the
// distance along the camera's forward.
#include <vector>

#include "engine/Color.h"
#include "engine/ColorTarget.h"
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Ray.h"

namespace engine {

// As a colour target it is its background colour, so colour tweens can fade it.
class Camera : public Component, public ColorTarget {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";
  static constexpr const char* kUICameraTag = "UICamera";

  // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
  static Camera* main();
  // The first enabled camera on an active object tagged "UICamera"; null when there is none. The UI
  // kit routes touches through it.
  static Camera* ui();
  // Every enabled camera on an active object, ordered by depth (then creation order).
  static std::vector<Camera*> allCameras();

  Camera();
  ~Camera() override;

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Vertical field of view in degrees, for a perspective camera.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClip_; }
  void SetNearClipPlane(float distance) { nearClip_ = distance; }
  float farClipPlane() const { return farClip_; }
  void SetFarClipPlane(float distance) { farClip_ = distance; }
  // Layers the camera sees (Layers::Mask bits); everything by default.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  bool Sees(int layer) const { return Layers::InMask(layer, cullingMask_); }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }
  Color GetColor() const override { return background_; }
  void SetColor(Color color) override { background_ = color; }
  // Cameras draw in increasing depth; a higher depth draws over a lower one.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }

  // Target size in pixels: the screen unless SetTargetSize gave one (0, 0 goes back to the screen).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  void SetTargetSize(int width, int height);

  // World units per screen pixel at the view's centre (orthographic: 2 × size / pixel height).
  float UnitsPerPixel() const;
  // Half-extents of the orthographic view in world units (aspect × size, size).
  Vec2 OrthographicHalfExtents() const;

  // A ray from the near plane through the screen point, along the view.
  Ray ScreenPointToRay(Vec3 screenPoint) const;
  // Screen pixels of a world point; z is its distance along the camera's forward.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The world point at the screen pixel, `screenPoint.z` in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screenPoint) const;
  // Viewport points run 0..1 across the target.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;

  // Takes another camera's world position, rotation and projection size (orthographic size and field
  // of view, and the projection kind).
  void CopyView(const Camera& other);

 private:
  // Camera space: x right, y up, z forward, in world units, at the camera's position.
  Vec3 ToCameraSpace(Vec3 world) const;
  Vec3 FromCameraSpace(Vec3 local) const;

  bool orthographic_ = true;
  float orthographicSize_ = 5.0f;
  float fieldOfView_ = 60.0f;
  float nearClip_ = 0.3f;
  float farClip_ = 1000.0f;
  int cullingMask_ = Layers::kEverything;
  Color background_{0.19f, 0.30f, 0.47f, 1.0f};
  float depth_ = 0;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
};

}  // namespace engine
