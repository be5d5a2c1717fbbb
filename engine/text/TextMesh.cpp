/*
 * Holds a text's settings and measures them only when a result is asked for. Setters that can
 * change the layout clear measured_; the next size query or draw then runs Measure, which caches
 * the fitted size and the extent together. Colour and alignment leave the cache alone because they
 * don't affect widths or heights. A new setting that affects layout must clear the flag too, or
 * stale sizes will be drawn.
 */
#include "engine/text/TextMesh.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/text/FontTable.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMetrics.h"

namespace engine {

void TextMesh::SetText(std::string text) {
  // Setting the same string again keeps the cached measurement.
  if (text == run_.text) return;
  run_.text = std::move(text);
  measured_ = false;
}

bool TextMesh::SetFont(std::string_view name) {
  if (!FontTable::IsKnown(name)) {
    Log::Warning("TextMesh '" + (gameObject() ? gameObject()->name() : std::string()) + "': unknown font '" +
                 std::string(name) + "', keeping " + run_.font);
    return false;
  }
  run_.font = std::string(name);
  measured_ = false;
  return true;
}

void TextMesh::SetFontStyle(FontStyle style) {
  run_.style = style;
  measured_ = false;
}

void TextMesh::SetFontSize(float size) {
  run_.size = size;
  measured_ = false;
}

std::string TextMesh::plainText() const { return RichText::Strip(run_.text); }

void TextMesh::SetBoxSize(Vec2 size) {
  if (size == box_.size) return;
  box_.size = size;
  measured_ = false;
}

void TextMesh::SetWordWrapping(bool wrap) {
  box_.wrap = wrap;
  measured_ = false;
}

void TextMesh::SetAutoSizing(bool on, float minSize) {
  box_.autoSize = on;
  box_.minSize = minSize;
  measured_ = false;
}

// Const but fills the mutable cache. The fitted size must come first, since the extent is taken
// from lines shrunk by it.
void TextMesh::Measure() const {
  if (measured_) return;
  fitted_ = TextLayout::FitSize(run_.text, run_.font, run_.style, run_.size, box_);
  const float shrink = run_.size > 0 ? fitted_ / run_.size : 1;
  preferred_ = run_.text.empty()
                   ? Vec2{0, 0}
                   : TextLayout::Extent(TextLayout::Lines(run_.text, run_.color, run_.font, run_.style, run_.size,
                                                          box_.wrap ? box_.size.x : 0, shrink),
                                        FontTable::Get(run_.font), run_.style);
  measured_ = true;
}

Vec2 TextMesh::Preferred() const {
  Measure();
  return preferred_;
}

float TextMesh::fittedFontSize() const {
  Measure();
  return fitted_;
}

bool TextMesh::FitsBox() const { return TextLayout::Fits(Preferred(), box_.size); }

Vec3 TextMesh::DrawPosition() const { return transform()->position(); }

Vec2 TextMesh::DrawSize() const { return WorldSize(*transform(), Preferred()); }

bool TextMesh::DrawVisible() const { return isActiveAndEnabled() && run_.color.a > 0 && !run_.text.empty(); }

int TextMesh::DrawLayer() const { return gameObject()->layer(); }

// The pointer refers to a member that the next call overwrites, so a caller must not keep it
// across draws.
const TextRun* TextMesh::DrawTextRun() const {
  Measure();
  drawRun_ = run_;
  // The box scales with the size, so the lines break where they were measured.
  const float scale = std::fabs(transform()->lossyScale().y);
  drawRun_.size = run_.size * scale;
  drawRun_.wrapWidth = box_.wrap ? box_.size.x * scale : 0;
  // A ratio, so the object's scale leaves it unchanged. Size 10 in a box 200 wide at scale 2 gives
  // size 20 and wrap width 400, with the same shrink.
  drawRun_.shrink = run_.size > 0 ? fitted_ / run_.size : 1;
  return &drawRun_;
}

}  // namespace engine
