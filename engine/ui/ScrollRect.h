#pragma once
// The canvas toolkit's scroll view (the chat screen): a content node taller than its viewport, and a
// vertical normalised position from 0 (the bottom of the content in view) to 1 (the top). The viewport
// hangs down from the object's origin, the viewport's height tall; lines are cut to it (and to its width
// about the origin, when one is set).
#include <algorithm>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/ClipArea.h"

namespace engine::ui {

class ScrollRect : public Component, public ClipArea {
 public:
  float verticalNormalizedPosition() const { return position_; }
  // Clamped to 0..1.
  void SetVerticalNormalizedPosition(float position);

  void SetViewportHeight(float height);
  float viewportHeight() const { return viewport_; }
  // 0 (the default) cuts nothing sideways.
  void SetViewportWidth(float width) { width_ = std::max(0.0f, width); }
  float viewportWidth() const { return width_; }
  bool ClipWorldRect(Vec2& min, Vec2& max) const override;
  // The content's height (the code on top sets it as lines are added).
  void SetContentHeight(float height);
  float contentHeight() const { return content_; }
  // How far the content is moved up from its top-aligned place.
  float contentOffset() const;

  // The node lines are parented into (made on first use); it moves with the position.
  Transform* content();

 private:
  void Apply();

  float position_ = 1;
  float viewport_ = 400;
  float width_ = 0;
  float content_ = 0;
  Ref<GameObject> node_;
};

}  // namespace engine::ui
