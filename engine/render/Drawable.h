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
//
// When the picture table has a picture of the drawable's name, that picture is drawn in place of the
// box: over the rectangle from DrawPosition() and DrawSize(), or, for a drawable that says more through
// DrawPictureLayout(), turned, scaled and mirrored with its transform and filled in part.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/Affine2.h"
#include "engine/render/PicturePainter.h"
#include "engine/render/TextRun.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct Picture;

// How a picture lies on a drawable: its full rectangle (before any fill) in local units, with the
// picture's pivot on `anchor`, carried to the world by `toWorld`.
struct PictureLayout {
  Affine2 toWorld;
  Vec2 anchor;
  Vec2 size;
  bool flipX = false;
  bool flipY = false;
  DrawFill fill = DrawFill::None;
  float fillAmount = 1;
};

// The renderer's remembered lookup of a drawable's picture, so a frame asks the table only when the
// name or the table changed.
struct PictureLookup {
  std::string name;
  std::uint32_t generation = ~0u;
  const Picture* picture = nullptr;
};

// One picture of a drawable made of several (a skeleton's attachments): its local units, with the
// picture's pivot at (0, 0), carried to the world; a size of 0 is the picture's own.
struct PicturePart {
  std::string_view name;
  Affine2 toWorld;
  Vec2 size;
  Color color;
  PictureLookup* lookup = nullptr;  // where the renderer remembers the part's picture
};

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
  // The label without a copy, for drawables that keep it; empty: DrawLabel() is asked.
  virtual std::string_view DrawName() const { return {}; }
  // Fills `layout` and returns true to place a picture by its transform; false: the picture covers
  // the DrawPosition() / DrawSize() rectangle, upright.
  virtual bool DrawPictureLayout(PictureLayout& /*layout*/) const { return false; }

  // Drawables made of several pictures: how many parts, and part `index` (false: nothing to draw).
  // While no part has a picture, the drawable is its box.
  virtual int DrawPartCount() const { return 0; }
  virtual bool DrawPart(int /*index*/, PicturePart& /*part*/) const { return false; }

  mutable PictureLookup pictureLookup;
};

// A layout on the object's transform: a local rectangle of `size` centred on `centre`.
inline PictureLayout LayoutOn(const Transform& transform, Vec2 size, Vec2 centre = {}) {
  PictureLayout layout;
  layout.toWorld = Affine2::Of(transform);
  layout.anchor = centre;
  layout.size = size;
  return layout;
}

// World size of a local size under a transform (the absolute lossy scale), for DrawSize().
inline Vec2 WorldSize(const Transform& transform, Vec2 localSize) {
  const Vec3 scale = transform.lossyScale();
  return {std::fabs(localSize.x * scale.x), std::fabs(localSize.y * scale.y)};
}

}  // namespace engine
