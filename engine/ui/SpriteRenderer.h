#pragma once
// The plain sprite renderer: one named sprite centred on its object, in a colour with alpha. Project
// code swaps the sprite from its own frame lists.
#include <string>

#include "engine/ColorTarget.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteNameCollector.h"

namespace engine::ui {

class SpriteRenderer : public Component, public ColorTarget, public Drawable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sprite, Vec2 size = {100, 100}) : sprite_(std::move(sprite)), size_(size) {
    SpriteNameCollector::Note(sprite_);
  }

  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) {
    sprite_ = std::move(sprite);
    SpriteNameCollector::Note(sprite_);
  }
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Color GetColor() const override { return color_; }
  void SetColor(Color color) override { color_ = color; }
  // Keeps the RGB.
  void SetAlpha(float alpha) { color_.a = alpha; }
  // Mirrors the picture without touching the transform.
  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  Material& material() { return material_; }

  // Drawable
  Vec3 DrawPosition() const override;
  Vec2 DrawSize() const override;
  Color DrawColor() const override { return color_; }
  bool DrawVisible() const override;
  int DrawLayer() const override;
  std::string DrawLabel() const override { return sprite_; }

 private:
  std::string sprite_;
  Vec2 size_{100, 100};
  Color color_ = Color::White();
  bool flipX_ = false;
  Material material_;
};

}  // namespace engine::ui
