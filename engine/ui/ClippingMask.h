#pragma once
// A see-through circle cut into a dark backdrop (tutorial and failure spotlights): the hole sits at
// the mask object's x and y with a radius in local units. In mask-only mode the backdrop is not
// darkened and only the hole's shape is kept (for screens that draw their own dimmer). Pure state:
// the overlay code on top reads it to place pointers and to tell whether a point is uncovered.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class ClippingMask : public Component {
 public:
  ClippingMask() = default;
  explicit ClippingMask(float radius) : radius_(radius) {}

  // Moves the hole over a transform's world x and y, keeping the mask's own z.
  void PlaceAt(const Transform& target);
  void PlaceAt(Vec2 worldXY);
  Vec2 centre() const;
  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  // World radius (the radius times the object's largest x/y scale).
  float WorldRadius() const;

  Color backdropColor() const { return backdrop_; }
  void SetBackdropColor(Color color) { backdrop_ = color; }
  bool maskOnly() const { return maskOnly_; }
  void SetMaskOnly(bool maskOnly) { maskOnly_ = maskOnly; }
  // Shown: active and enabled.
  bool IsOpen() const { return isActiveAndEnabled(); }

  // True when a world point lies inside the see-through circle.
  bool Uncovers(Vec2 worldXY) const;

 private:
  float radius_ = 100;
  Color backdrop_{0, 0, 0, 0.7f};
  bool maskOnly_ = false;
};

}  // namespace engine::ui
