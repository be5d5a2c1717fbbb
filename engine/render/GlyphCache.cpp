/*
 * Turns a font file, pixel size and code point into a coverage bitmap, rasterising through
 * FreeType only when the glyph map lacks it. Each request passes through LoadFace, which opens a
 * font file on first use, and Load, which packs face, size and code point into one map key.
 * GetOutlined adds a grown copy of the coverage to the same map entry. Replacing the font
 * directory or reaching the glyph limit empties the map, which ends the life of the glyph pointers
 * handed out before.
 */
#include "engine/render/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// currentSize is the size last set on the FreeType face; 0 means none yet, and since requests are
// clamped to at least 1, the first load sets it.
struct GlyphCache::Face {
  FT_Face face = nullptr;
  bool failed = false;
  int id = 0;
  int currentSize = 0;
};

GlyphCache& GlyphCache::Shared() {
  static GlyphCache cache;
  return cache;
}

GlyphCache::GlyphCache() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    Log::Error("Fonts: FreeType did not start; texts will not be drawn");
    library = nullptr;
  }
  library_ = library;
}

GlyphCache::~GlyphCache() {
  // Faces go before the library, because FT_Done_FreeType destroys the faces still open and would
  // leave these handles dangling.
  for (auto& [name, face] : faces_)
    if (face->face) FT_Done_Face(face->face);
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

void GlyphCache::SetFontDirectory(std::filesystem::path directory) {
  directory_ = std::move(directory);
  for (auto& [name, face] : faces_)
    if (face->face) FT_Done_Face(face->face);
  // Ids are numbered from the length of this list, so they restart at 1. The glyphs must go too,
  // or an old key would match a glyph from another font.
  faces_.clear();
  glyphs_.clear();
}

GlyphCache::Face* GlyphCache::LoadFace(std::string_view fontFile) {
  auto it = std::find_if(faces_.begin(), faces_.end(), [&](const auto& entry) { return entry.first == fontFile; });
  if (it == faces_.end()) {
    auto face = std::make_unique<Face>();
    face->id = static_cast<int>(faces_.size()) + 1;
    const std::string path = (directory_ / std::string(fontFile)).string();
    if (!library_ || FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &face->face) != 0) {
      face->face = nullptr;
      // A failed face stays in the list, so its file is neither opened nor logged again until the
      // directory changes.
      face->failed = true;
      Log::Error("Fonts: cannot load " + path + "; texts in it will not be drawn");
    }
    faces_.emplace_back(std::string(fontFile), std::move(face));
    it = faces_.end() - 1;
  }
  return it->second->failed ? nullptr : it->second.get();
}

const Glyph* GlyphCache::Get(std::string_view fontFile, int pixelSize, char32_t codePoint) {
  return Load(fontFile, pixelSize, codePoint);
}

Glyph* GlyphCache::Load(std::string_view fontFile, int pixelSize, char32_t codePoint) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  Face* face = LoadFace(fontFile);
  if (!face) return nullptr;
  // The code point takes the low 22 bits, the size the 20 above it and the face id the rest.
  // Unicode ends at 0x10FFFF, which needs 21 bits, and sizes stop at 512, so the fields do not
  // overlap.
  const std::uint64_t key = static_cast<std::uint64_t>(face->id) << 42 | static_cast<std::uint64_t>(pixelSize) << 22 |
                            (codePoint & 0x3FFFFF);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

  Glyph glyph;
  if (face->currentSize != pixelSize) {
    FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize));
    face->currentSize = pixelSize;
  }
  FT_UInt index = FT_Get_Char_Index(face->face, codePoint);  // 0 draws the face's missing-glyph box
  if (FT_Load_Glyph(face->face, index, FT_LOAD_RENDER) == 0) {
    const FT_GlyphSlot slot = face->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // FreeType advances count 64ths of a pixel: 640 is 10 pixels.
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    // Rows are copied singly because the bitmap's pitch may include padding, while coverage is
    // packed to the glyph's width.
    for (int y = 0; y < glyph.height; ++y)
      std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, glyph.width,
                  glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width);
  }
  // Clearing comes before the insert, so the pointer returned here outlives it. A glyph FreeType
  // could not load is stored as well, empty and with no advance.
  if (glyphs_.size() >= kMaxGlyphs) glyphs_.clear();
  return &glyphs_.emplace(key, std::move(glyph)).first->second;
}

const Glyph* GlyphCache::GetOutlined(std::string_view fontFile, int pixelSize, char32_t codePoint) {
  Glyph* found = Load(fontFile, pixelSize, codePoint);
  if (!found || found->hasOutline) return found;
  Glyph& glyph = *found;
  // The rim is a twelfth of the size in whole pixels, at least 1: size 36 gives 3, size 20 gives
  // 1.
  const int rim = std::max(1, std::clamp(pixelSize, 1, kMaxPixelSize) / 12);
  glyph.outlineWidth = glyph.width + 2 * rim;
  glyph.outlineHeight = glyph.height + 2 * rim;
  glyph.outlineLeft = glyph.left - rim;
  glyph.outlineTop = glyph.top + rim;
  glyph.outline.assign(static_cast<std::size_t>(glyph.outlineWidth) * glyph.outlineHeight, 0);
  // Grow the coverage by the rim: a horizontal pass then a vertical one (a square brush).
  std::vector<std::uint8_t> wide(static_cast<std::size_t>(glyph.outlineWidth) * glyph.height, 0);
  for (int y = 0; y < glyph.height; ++y)
    for (int x = 0; x < glyph.outlineWidth; ++x) {
      std::uint8_t best = 0;
      // Outline column x lies over glyph column x - rim, so a brush reaching rim to either side
      // covers x - 2 * rim to x. With a rim of 1, column 0 looks at -2 to 0 and finds only glyph
      // column 0.
      for (int k = x - 2 * rim; k <= x; ++k)
        if (k >= 0 && k < glyph.width) best = std::max(best, glyph.coverage[static_cast<std::size_t>(y) * glyph.width + k]);
      wide[static_cast<std::size_t>(y) * glyph.outlineWidth + x] = best;
    }
  for (int y = 0; y < glyph.outlineHeight; ++y)
    for (int x = 0; x < glyph.outlineWidth; ++x) {
      std::uint8_t best = 0;
      for (int k = y - 2 * rim; k <= y; ++k)
        if (k >= 0 && k < glyph.height) best = std::max(best, wide[static_cast<std::size_t>(k) * glyph.outlineWidth + x]);
      glyph.outline[static_cast<std::size_t>(y) * glyph.outlineWidth + x] = best;
    }
  glyph.hasOutline = true;
  return &glyph;
}

float GlyphCache::Ascender(std::string_view fontFile, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  Face* face = LoadFace(fontFile);
  if (!face) return 0;
  // The ascender is in font units: 1536 of 2048 units per em at size 32 is 24 pixels.
  return static_cast<float>(face->face->ascender) * pixelSize / static_cast<float>(face->face->units_per_EM);
}

}  // namespace engine
