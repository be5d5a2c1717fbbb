#include "engine/text/TextMesh.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/text/FontTable.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMetrics.h"

namespace engine {

void TextMesh::SetText(std::string text) {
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

Vec2 TextMesh::Preferred() const {
  if (!measured_) {
    preferred_ = TextMetrics::PreferredSize(run_.text, run_.font, run_.style, run_.size);
    measured_ = true;
  }
  return preferred_;
}

Vec3 TextMesh::DrawPosition() const { return transform()->position(); }

Vec2 TextMesh::DrawSize() const { return WorldSize(*transform(), Preferred()); }

bool TextMesh::DrawVisible() const { return isActiveAndEnabled() && run_.color.a > 0 && !run_.text.empty(); }

int TextMesh::DrawLayer() const { return gameObject()->layer(); }

const TextRun* TextMesh::DrawTextRun() const {
  drawRun_ = run_;
  drawRun_.size = run_.size * std::fabs(transform()->lossyScale().y);
  return &drawRun_;
}

}  // namespace engine
