/*
 * Converts a normalised position into a vertical shift of the content node. Each change of
 * position, viewport height or content height goes through Apply, so the position is kept and the
 * shift recomputed: at position 0 the view stays at the bottom as content grows.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine::ui {

bool ScrollRect::ClipWorldRect(Vec2& min, Vec2& max) const {
  if (!isActiveAndEnabled()) return false;
  const float half = width_ > 0 ? width_ * 0.5f : 1e7f;
  WorldBox(*transform(), {-half, -viewport_}, {half, 0}, min, max);
  return true;
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  position_ = std::isnan(position) ? 0.0f : Clamp01(position);
  Apply();
}

void ScrollRect::SetViewportHeight(float height) {
  viewport_ = std::max(0.0f, height);
  Apply();
}

void ScrollRect::SetContentHeight(float height) {
  content_ = std::max(0.0f, height);
  Apply();
}

// Content 1000 and viewport 400 at position 0.25 give 450.
float ScrollRect::contentOffset() const { return (1.0f - position_) * std::max(0.0f, content_ - viewport_); }

Transform* ScrollRect::content() {
  if (!node_) node_ = GameObject::Create("Content", transform());
  return node_->transform();
}

void ScrollRect::Apply() {
  Transform* node = content();
  node->SetLocalPosition({node->localPosition().x, contentOffset(), node->localPosition().z});
}

}  // namespace engine::ui
