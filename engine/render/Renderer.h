#pragma once
// Draws what the running engine's scene holds, as one camera sees it, into an RGBA image: the
// background colour, then every visible Drawable on the camera's layers and depths, far to near
// (a smaller z in front; equal z in creation order, later in front). A sprite is a rectangle filled
// in its colour with its name written on it; a text is drawn with its DejaVu face through FreeType.
// Rotation is not drawn: rectangles stay axis-aligned.
#include "engine/render/CameraView.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Renderer {
 public:
  static void Render(const CameraView& view, Texture2D& target);
  static void Render(const CameraView& view, RenderTexture& target) { Render(view, target.image()); }
  // A fresh image of the view (RGBA32).
  static Texture2D Capture(const CameraView& view, int width, int height);
};

}  // namespace engine
