#pragma once
// Glyph bitmaps from the DejaVu faces (Debian's fonts-dejavu-core) through FreeType, cached by face,
// pixel size and code point so a frame of many texts rasterises each glyph once. Outline bitmaps (the
// "_Outline" fonts' dark rim) are made from the glyph on first use and cached beside it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
  int width = 0, height = 0;
  // Offset of the bitmap's top-left from the pen position on the baseline, y up.
  int left = 0, top = 0;
  float advance = 0;  // pixels
  std::vector<std::uint8_t> coverage;  // rows top first
  // The rim: coverage grown by `rim` pixels, with its own offsets.
  bool hasOutline = false;
  int outlineWidth = 0, outlineHeight = 0, outlineLeft = 0, outlineTop = 0;
  std::vector<std::uint8_t> outline;
};

class GlyphCache {
 public:
  static constexpr std::string_view kDefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";
  static constexpr int kMaxPixelSize = 512;
  // Past this many glyphs the cache starts over (texts whose size is tweened make new sizes).
  static constexpr std::size_t kMaxGlyphs = 20000;

  // The process's cache.
  static GlyphCache& Shared();
  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  void SetFontDirectory(std::filesystem::path directory);
  // Null when the face file cannot be loaded (logged once per file); texts then draw nothing. A glyph
  // stays valid until the next Get or GetOutlined.
  const Glyph* Get(std::string_view fontFile, int pixelSize, char32_t codePoint);
  // The rim is filled in on first ask.
  const Glyph* GetOutlined(std::string_view fontFile, int pixelSize, char32_t codePoint);
  // Ascender of the face at that size in pixels (0 when it cannot be loaded).
  float Ascender(std::string_view fontFile, int pixelSize);
  std::size_t size() const { return glyphs_.size(); }

 private:
  struct Face;
  Face* LoadFace(std::string_view fontFile);
  Glyph* Load(std::string_view fontFile, int pixelSize, char32_t codePoint);

  void* library_ = nullptr;  // FT_Library
  std::filesystem::path directory_{std::string(kDefaultFontDirectory)};
  // A handful of faces: a list searched by name beats hashing a string per glyph.
  std::vector<std::pair<std::string, std::unique_ptr<Face>>> faces_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace engine
