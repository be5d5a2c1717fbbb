#pragma once
// A horizontal bar filled from its left edge: a value 0..1 (clamped), the full size in local units, a
// colour with alpha. The drawn rectangle is the filled part.
#include <string>

#include "engine/ColorTarget.h"
#include "engine/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteNameCollector.h"

namespace engine::ui {

class ProgressBar : public Component, public ColorTarget, public Drawable {
 public:
  ProgressBar() { SpriteNameCollector::Note(sprite_); }
  explicit ProgressBar(Vec2 size, std::string sprite = "progress_bar") : sprite_(std::move(sprite)), size_(size) {
    SpriteNameCollector::Note(sprite_);
  }

  float value() const { return value_; }
  void SetValue(float value);
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Color GetColor() const override { return color_; }
  void SetColor(Color color) override { color_ = color; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  void Hide(bool hidden) { hidden_ = hidden; }
  bool IsHidden() const { return hidden_; }
  // Present and drawing: active, enabled, not hidden, not fully transparent.
  bool IsShown() const;

  // Drawable: the filled part, left-aligned in the bar.
  Vec3 DrawPosition() const override;
  Vec2 DrawSize() const override;
  Color DrawColor() const override { return color_; }
  bool DrawVisible() const override { return IsShown() && value_ > 0; }
  int DrawLayer() const override;
  std::string DrawLabel() const override { return sprite_; }

 private:
  std::string sprite_ = "progress_bar";
  Vec2 size_{200, 20};
  float value_ = 0;
  Color color_ = Color::White();
  bool hidden_ = false;
};

}  // namespace engine::ui
