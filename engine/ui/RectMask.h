#pragma once
// Cuts what the object's descendants draw to a rectangle of `size` centred on the object (clipped
// panels, windows onto larger pictures).
#include "engine/Component.h"
#include "engine/render/ClipArea.h"

namespace engine::ui {

class RectMask : public Component, public ClipArea {
 public:
  RectMask() = default;
  explicit RectMask(Vec2 size) : size_(size) {}

  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }

  bool ClipWorldRect(Vec2& min, Vec2& max) const override {
    if (!isActiveAndEnabled()) return false;
    WorldBox(*transform(), size_ * -0.5f, size_ * 0.5f, min, max);
    return true;
  }

 private:
  Vec2 size_{100, 100};
};

}  // namespace engine::ui
