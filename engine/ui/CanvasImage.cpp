/*
 * Works out what a partly filled image shows: a smaller rect for horizontal and vertical fills,
 * the whole rect for radial ones.
 */
#include "engine/ui/CanvasImage.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine::ui {

// NaN counts as empty, so fill_ stays within 0..1.
void CanvasImage::SetFillAmount(float amount) { fill_ = std::isnan(amount) ? 0.0f : Clamp01(amount); }

Vec2 CanvasImage::FilledSize() const {
  switch (method_) {
    case FillMethod::Horizontal:
      return {size_.x * fill_, size_.y};
    case FillMethod::Vertical:
      return {size_.x, size_.y * fill_};
    case FillMethod::Radial360:
      break;
  }
  return size_;
}

Vec3 CanvasImage::DrawPosition() const {
  const Vec2 filled = FilledSize();
  // Moves the centre back by half the missing part so the left or bottom edge stays put: a width
  // of 100 filled to 0.25 gives (25 - 100) * 0.5 = -37.5, which spans -50 to -25.
  return transform()->TransformPoint({(filled.x - size_.x) * 0.5f, (filled.y - size_.y) * 0.5f, 0});
}

Vec2 CanvasImage::DrawSize() const { return WorldSize(*transform(), FilledSize()); }

bool CanvasImage::DrawPictureLayout(PictureLayout& layout) const {
  // Uses the full rect, not FilledSize, because the fill amount and direction are passed along in
  // the layout.
  layout = LayoutOn(*transform(), size_);
  layout.fillAmount = fill_;
  switch (method_) {
    case FillMethod::Horizontal:
      layout.fill = DrawFill::Horizontal;
      break;
    case FillMethod::Vertical:
      layout.fill = DrawFill::Vertical;
      break;
    case FillMethod::Radial360:
      layout.fill = DrawFill::Radial360;
      break;
  }
  return true;
}

bool CanvasImage::DrawVisible() const { return isActiveAndEnabled() && color_.a > 0 && fill_ > 0; }

int CanvasImage::DrawLayer() const { return gameObject()->layer(); }

}  // namespace engine::ui
