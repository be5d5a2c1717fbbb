#pragma once
// A text on an object, in the world or on a canvas: the raw string (rich-text tags kept as written),
// colour with alpha, font by name, style, size, alignment and a layout box. Its preferred width comes
// from the fixed advance table (engine/text/TextMetrics.h) in the text's own units; scale the object
// and the drawn size follows. Hide it with SetEnabled(false) or by deactivating the object.
#include <string>
#include <string_view>

#include "engine/ColorTarget.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextRun.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextMesh : public Component, public ColorTarget, public Drawable {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string text) { run_.text = std::move(text); }

  const std::string& text() const { return run_.text; }
  void SetText(std::string text);

  Color color() const { return run_.color; }
  Color GetColor() const override { return run_.color; }
  void SetColor(Color color) override { run_.color = color; }
  float alpha() const { return run_.color.a; }
  // Keeps the RGB.
  void SetAlpha(float alpha) { run_.color.a = alpha; }
  // Keeps the alpha.
  void SetRGB(Color color) { run_.color = {color.r, color.g, color.b, run_.color.a}; }

  const std::string& font() const { return run_.font; }
  // One of the six font names; an unknown name is logged and the font stays as it was.
  bool SetFont(std::string_view name);
  FontStyle fontStyle() const { return run_.style; }
  void SetFontStyle(FontStyle style);
  float fontSize() const { return run_.size; }
  void SetFontSize(float size);
  TextAlignment alignment() const { return run_.alignment; }
  void SetAlignment(TextAlignment alignment) { run_.alignment = alignment; }

  // The layout box (the rect a canvas text sits in); independent of the string. With wrapping on, lines
  // break at its width; with auto-sizing on, the size shrinks (down to the floor) until the text fits the
  // box. Both are off by default: the text then runs as wide as its lines.
  Vec2 boxSize() const { return box_.size; }
  void SetBoxSize(Vec2 size);
  bool wordWrapping() const { return box_.wrap; }
  void SetWordWrapping(bool wrap);
  bool autoSizing() const { return box_.autoSize; }
  float fontSizeMin() const { return box_.minSize; }
  void SetAutoSizing(bool on, float minSize);
  // The size drawn: fontSize(), or less when the box shrinks it.
  float fittedFontSize() const;
  // Whether the text's lines stay inside its box at the drawn size.
  bool FitsBox() const;

  float preferredWidth() const { return Preferred().x; }
  float preferredHeight() const { return Preferred().y; }
  // The visible characters without tags.
  std::string plainText() const;

  // This text's own material ("_EffectAmount" 0 = full colour, 1 = grey); never shared with another.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  // Drawable
  Vec3 DrawPosition() const override;
  Vec2 DrawSize() const override;
  Color DrawColor() const override { return run_.color; }
  bool DrawVisible() const override;
  int DrawLayer() const override;
  const TextRun* DrawTextRun() const override;

 private:
  Vec2 Preferred() const;
  void Measure() const;

  TextRun run_;
  Material material_;
  TextBox box_{{200, 50}};
  mutable Vec2 preferred_{};
  mutable float fitted_ = 0;
  mutable bool measured_ = false;
  mutable TextRun drawRun_;  // run_ at world size, refreshed for each draw
};

}  // namespace engine
