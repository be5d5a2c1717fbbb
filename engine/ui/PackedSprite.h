#pragma once
// A sprite from a packed sheet, centred on its object: a size in local units (one UI unit is one
// pixel at 1280 x 720), a colour with alpha, state animations chosen by index (`PlayAnim(i)`) whose
// current frame names the drawn sprite, an optional runtime texture, and its own material.
//
// It draws while active, enabled, not hidden and not fully transparent. Hiding (`Hide(true)`) keeps
// the object active and its routines running; it only stops the drawing.
// An animation index or frame that does not exist is logged once and the sprite keeps what it shows.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ColorTarget.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/OnceLog.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteNameCollector.h"
#include "engine/ui/SpriteAnimation.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class PackedSprite : public Component, public ColorTarget, public Drawable {
 public:
  PackedSprite() = default;
  explicit PackedSprite(std::string spriteName, Vec2 size = {100, 100}) : sprite_(std::move(spriteName)), size_(size) {
    SpriteNameCollector::Note(sprite_);
  }

  // The drawn sprite's name: the current frame of the playing animation, else the base sprite.
  const std::string& spriteName() const;
  // Sets the base sprite and stops any state animation.
  void SetSpriteName(std::string name);

  Color GetColor() const override { return color_; }
  void SetColor(Color color) override { color_ = color; }
  float alpha() const { return color_.a; }
  // Keeps the RGB.
  void SetAlpha(float alpha) { color_.a = alpha; }

  Vec2 size() const { return size_; }
  float width() const { return size_.x; }
  float height() const { return size_.y; }
  void SetSize(float width, float height);

  void Hide(bool hidden);
  bool IsHidden() const { return hidden_; }

  // State animations, in index order.
  int AddAnimation(SpriteAnimation animation);
  int animationCount() const { return static_cast<int>(animations_.size()); }
  const SpriteAnimation* animation(int index) const;
  // Plays state animation `index` from its first frame; false (logged once) when there is none.
  bool PlayAnim(int index);
  bool PlayAnim(std::string_view name);
  // Index of the playing state animation, -1 before any.
  int currentAnimation() const { return current_; }
  // Frames of the playing animation; 0 before any.
  int frameCount() const;
  bool HasFrame(int frame) const { return frame >= 0 && frame < frameCount(); }
  int frameIndex() const { return frame_; }
  // Shows frame `frame` of the playing animation and holds it there; false (logged once) when there is
  // no such frame.
  bool SetFrame(int frame);
  bool animating() const;

  // A picture made at run time (a photo); shown in place of the sheet sprite while set.
  void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }

  // This sprite's own material ("_EffectAmount" 0 = full colour, 1 = grey).
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  void Update() override;

  // Drawable
  Vec3 DrawPosition() const override;
  Vec2 DrawSize() const override;
  Color DrawColor() const override { return color_; }
  bool DrawVisible() const override;
  int DrawLayer() const override;
  std::string DrawLabel() const override { return spriteName(); }
  const Texture2D* DrawTexture() const override { return texture_.get(); }

 protected:
  // Told when the size changes (buttons keep their collider the sprite's size).
  virtual void OnSizeChanged() {}
  virtual void OnHiddenChanged() {}

 private:
  std::string sprite_;
  Color color_ = Color::White();
  Vec2 size_{100, 100};
  bool hidden_ = false;
  std::vector<SpriteAnimation> animations_;
  int current_ = -1;
  int frame_ = 0;
  float frameTime_ = 0;
  bool held_ = false;
  std::shared_ptr<Texture2D> texture_;
  Material material_;
  OnceLog unknown_;
};

}  // namespace engine::ui
