#pragma once
// What the renderer asks of a visible component. Sprites, texts and skeletons implement it beside
// engine::Component; the renderer finds them on the objects of the running engine.
//
//   class PackedSprite : public engine::Component, public engine::ColorTarget, public engine::Drawable
//
// A drawable is an axis-aligned rectangle in world units centred on DrawPosition(), drawn in
// DrawColor(). It is labelled with DrawLabel() (a sprite or clip name), or, when DrawTextRun() is not
// null, it is that text drawn with a real font instead of a filled rectangle. Order is by z: a smaller
// z is nearer the camera and is drawn in front; equal z keeps the scene's creation order (later in
// front).
#include <cmath>
#include <string>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/TextRun.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Drawable {
 public:
  virtual ~Drawable() = default;

  // World position of the rectangle's centre (the text's anchor); z orders the drawing.
  virtual Vec3 DrawPosition() const = 0;
  // World size (width, height); for a text, its measured box.
  virtual Vec2 DrawSize() const = 0;
  virtual Color DrawColor() const = 0;
  // False while hidden, disabled or inactive.
  virtual bool DrawVisible() const = 0;
  // The object's layer number, matched against a camera's culling mask.
  virtual int DrawLayer() const = 0;
  // Name written on a filled rectangle; empty for none.
  virtual std::string DrawLabel() const { return {}; }
  // Non-null for a text: drawn as glyphs, not as a rectangle.
  virtual const TextRun* DrawTextRun() const { return nullptr; }
  // Non-null for a runtime texture (a photo on a sprite): stretched over the rectangle, tinted by the
  // colour, in place of the fill and the label.
  virtual const Texture2D* DrawTexture() const { return nullptr; }
};

// World size of a local size under a transform (the absolute lossy scale), for DrawSize().
inline Vec2 WorldSize(const Transform& transform, Vec2 localSize) {
  const Vec3 scale = transform.lossyScale();
  return {std::fabs(localSize.x * scale.x), std::fabs(localSize.y * scale.y)};
}

}  // namespace engine
