#pragma once
// The canvas toolkit's image: a sprite in a rect of its own size, a colour, and a fill amount 0..1
// (clamped) with a fill method. Horizontal and vertical fills draw the filled part from the left or
// bottom edge; a radial fill (round timers) is drawn whole, its amount is read by the code on top.
#include <string>

#include "engine/ColorTarget.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteNameCollector.h"

namespace engine::ui {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };

class CanvasImage : public Component, public ColorTarget, public Drawable {
 public:
  CanvasImage() = default;
  explicit CanvasImage(std::string sprite, Vec2 size = {100, 100}) : sprite_(std::move(sprite)), size_(size) {
    SpriteNameCollector::Note(sprite_);
  }

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) {
    sprite_ = std::move(sprite);
    SpriteNameCollector::Note(sprite_);
  }
  // The rect's size in canvas units.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  float fillAmount() const { return fill_; }
  void SetFillAmount(float amount);
  FillMethod fillMethod() const { return method_; }
  void SetFillMethod(FillMethod method) { method_ = method; }
  Color GetColor() const override { return color_; }
  void SetColor(Color color) override { color_ = color; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  Material& material() { return material_; }

  // Drawable
  Vec3 DrawPosition() const override;
  Vec2 DrawSize() const override;
  Color DrawColor() const override { return color_; }
  bool DrawVisible() const override;
  int DrawLayer() const override;
  std::string DrawLabel() const override { return sprite_; }

 private:
  Vec2 FilledSize() const;

  std::string sprite_;
  Vec2 size_{100, 100};
  float fill_ = 1;
  FillMethod method_ = FillMethod::Radial360;
  Color color_ = Color::White();
  Material material_;
};

}  // namespace engine::ui
