#include "house/SpriteSwitcher.h"

#include "engine/GameObject.h"
#include "engine/ui/SpriteRenderer.h"

void SpriteSwitcher::Awake() { renderer_ = GetComponent<engine::ui::SpriteRenderer>(); }

void SpriteSwitcher::SwitchSprite(int iIndex) {
  if (!renderer_) renderer_ = GetComponent<engine::ui::SpriteRenderer>();
  if (!renderer_ || SpriteFrames.empty()) return;
  // Indices come from saves and from other players' rows: a negative one hides like one past the list.
  if (iIndex < 0 || iIndex >= static_cast<int>(SpriteFrames.size())) {
    renderer_->SetEnabled(false);
    return;
  }
  renderer_->SetEnabled(true);
  Index = iIndex;
  renderer_->SetSprite(SpriteFrames[static_cast<std::size_t>(iIndex)]);
}

void SpriteSwitcher::SetColor(engine::Color c) {
  if (!renderer_) renderer_ = GetComponent<engine::ui::SpriteRenderer>();
  if (renderer_) renderer_->SetColor(c);
}
