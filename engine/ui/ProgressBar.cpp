/*
 * Draws a bar by shrinking and shifting one rectangle as the value changes; the picture layout
 * instead keeps the full size and passes the value as a fill amount.
 */
#include "engine/ui/ProgressBar.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine::ui {

void ProgressBar::SetValue(float value) { value_ = std::isnan(value) ? 0.0f : Clamp01(value); }

bool ProgressBar::IsShown() const { return isActiveAndEnabled() && !hidden_ && color_.a > 0; }

// At width 200 and value 0.25 the centre sits at x -75, so the 50-wide part spans -100 to -50.
Vec3 ProgressBar::DrawPosition() const {
  // The left edge stays put while the filled part grows to the right.
  return transform()->TransformPoint({-size_.x * 0.5f * (1.0f - value_), 0, 0});
}

Vec2 ProgressBar::DrawSize() const { return WorldSize(*transform(), {size_.x * value_, size_.y}); }

bool ProgressBar::DrawPictureLayout(PictureLayout& layout) const {
  layout = LayoutOn(*transform(), size_);
  layout.fill = DrawFill::Horizontal;
  layout.fillAmount = value_;
  return true;
}

int ProgressBar::DrawLayer() const { return gameObject()->layer(); }

}  // namespace engine::ui
