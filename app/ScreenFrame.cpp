/*
 * Renders the screen into the target, then darkens the finished pixels in place while UI input is
 * blocked.
 */
#include "app/ScreenFrame.h"

#include <cstdint>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIInput.h"

namespace app {
namespace {

void Dim(engine::Texture2D& target, float keep) {
  // Fixed point with 256 as one: 0.7 gives 179, so a channel of 200 becomes 200 * 179 / 256 = 139.
  // Keep must lie in 0 to 1, or the red and blue product can overflow 32 bits.
  const std::uint32_t k = static_cast<std::uint32_t>(keep * 256.0f);
  std::uint32_t* pixels = target.data();
  const std::size_t count = static_cast<std::size_t>(target.width()) * static_cast<std::size_t>(target.height());
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = pixels[i];
    // Red and blue in one lane pair, green in another; alpha is kept.
    const std::uint32_t rb = (((p & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu;
    const std::uint32_t g = (((p & 0x0000FF00u) * k) >> 8) & 0x0000FF00u;
    pixels[i] = (p & 0xFF000000u) | rb | g;
  }
}

}  // namespace

void ScreenFrame::Draw(engine::Texture2D& target) {
  engine::Renderer::RenderScreen(target, engine::SpriteCorners::Rounded);
  if (engine::Engine::TryCurrent() && engine::ui::UIInput::IsBlocked()) Dim(target, kBlockedBrightness);
}

}  // namespace app
