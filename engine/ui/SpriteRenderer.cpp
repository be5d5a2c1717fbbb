/*
 * Answers the renderer's questions about one sprite from its transform, size and flip flag. An
 * empty sprite name draws nothing, while the colour's alpha plays no part in visibility.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/GameObject.h"

namespace engine::ui {

Vec3 SpriteRenderer::DrawPosition() const { return transform()->position(); }
Vec2 SpriteRenderer::DrawSize() const { return WorldSize(*transform(), size_); }
bool SpriteRenderer::DrawPictureLayout(PictureLayout& layout) const {
  layout = LayoutOn(*transform(), size_);
  layout.flipX = flipX_;
  return true;
}
bool SpriteRenderer::DrawVisible() const { return isActiveAndEnabled() && !sprite_.empty(); }
int SpriteRenderer::DrawLayer() const { return gameObject()->layer(); }

}  // namespace engine::ui
