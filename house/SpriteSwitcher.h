#pragma once
// Shows one sprite of a frame list on the object's sprite renderer. An index past the list, or a
// negative one, switches the renderer off, so that part of the furniture (or station) is not drawn.
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine::ui {
class SpriteRenderer;
}

class SpriteSwitcher : public engine::Component {
 public:
  int Index = 0;
  std::vector<std::string> SpriteFrames;

  void Awake() override;
  void SwitchSprite(int iIndex);
  void SetColor(engine::Color c);
  engine::ui::SpriteRenderer* renderer() const { return renderer_; }

 private:
  engine::ui::SpriteRenderer* renderer_ = nullptr;
};
