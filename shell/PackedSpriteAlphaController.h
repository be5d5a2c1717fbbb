#pragma once
// Fades one sprite, or makes it follow a colour an animation drives.
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine::ui {
class PackedSprite;
}

class PackedSpriteAlphaController : public engine::Component {
 public:
  bool UsedInAnimator = false;
  engine::Color color = engine::Color::White();
  engine::ui::PackedSprite* myPackedSprite = nullptr;

  void Start() override;
  void FixedUpdate() override;
  // Linear from the sprite's alpha now to targetAlpha; a new call replaces a fade still running.
  void SetAlpha(float targetAlpha, float fadeTime);

 private:
  engine::Routine Fade(float targetAlpha, float fadeTime);
};
