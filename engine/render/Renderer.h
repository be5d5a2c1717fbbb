#pragma once
// Draws what the running engine's scene holds, as one camera sees it, into an RGBA image: the
// background colour, then every visible Drawable on the camera's layers and depths, far to near
// (a smaller z in front; equal z in creation order, later in front). A sprite is a rectangle filled
// in its colour with its name written on it; a text is drawn with its DejaVu face through FreeType.
//
// The camera's position, rotation, orthographic size, background colour, culling mask and clip planes
// are used; the view's width follows the target's aspect. Every camera draws orthographically. A
// turned camera draws each drawable at its centre projected into the view, far to near along the
// camera's forward; rectangles and texts stay upright on the image, at their world size.
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Camera;

// How sprites' rectangles end: square (exact boxes, for captures that measure them) or cut round like
// cards (the player's screen: the window and screenshots).
enum class SpriteCorners { Square, Rounded };

class Renderer {
 public:
  static void Render(const Camera& camera, Texture2D& target) { Render(camera, target, true); }
  static void Render(const Camera& camera, RenderTexture& target) { Render(camera, target.image()); }
  // A fresh RGBA32 image of what the camera sees.
  static Texture2D Capture(const Camera& camera, int width, int height);
  // The screen: every enabled camera in depth order, the first clearing to its background colour and
  // the later ones (the UI camera) drawing over it. A screen without cameras is black.
  static void RenderScreen(Texture2D& target, SpriteCorners corners = SpriteCorners::Square);

 private:
  static void Render(const Camera& camera, Texture2D& target, bool clear,
                     SpriteCorners corners = SpriteCorners::Square);
};

}  // namespace engine
