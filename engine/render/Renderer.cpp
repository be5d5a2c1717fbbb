#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/Drawable.h"
#include "engine/render/GlyphCache.h"
#include "engine/text/FontTable.h"
#include "engine/text/RichText.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMetrics.h"

namespace engine {
namespace {

constexpr std::string_view kLabelFont = "DejaVuSans.ttf";
// Baseline below a line's top, in em: centres DejaVu's ascender and descender in a 1.2 em line.
constexpr float kBaselineEm = 0.95f;
// Pen positions beyond this many pixels from the image are not drawn (and stay clear of int overflow).
constexpr float kFarPixels = 1.0e6f;

// The camera as one frame reads it. The camera looks along +z: an object at depth z is seen when
// z - position.z lies within the clip planes.
struct View {
  Vec3 position;
  float orthographicSize;
  Color backgroundColor;
  int cullingMask;
  float nearClipPlane;
  float farClipPlane;
};

struct ClipRect {
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1)
};

// A sprite's rectangle in pixels, unclipped, and the radius its corners are cut round with.
struct Corners {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float radius = 0;
};

// Sprites read as cards: corners rounded by a fifth of the short side, at most this many pixels.
constexpr float kCornerPixels = 6.0f;

struct Rgba {
  std::uint32_t r, g, b, a;  // 0..255
};

Rgba ToRgba(Color c) {
  const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Source-over with a straight alpha of 0..255, four channels at once in 16-bit lanes:
// out = (src * alpha + dst * (255 - alpha)) / 255, rounded, for r, g, b and a (whose source is 255).
inline std::uint64_t Spread(std::uint32_t pixel) {
  std::uint64_t q = pixel;
  q = (q | (q << 16)) & 0x0000FFFF0000FFFFull;
  return (q | (q << 8)) & 0x00FF00FF00FF00FFull;
}
inline std::uint32_t Gather(std::uint64_t lanes) {
  lanes = (lanes | (lanes >> 8)) & 0x0000FFFF0000FFFFull;
  return static_cast<std::uint32_t>(lanes | (lanes >> 16));
}
// Source lanes premultiplied by alpha, plus the rounding term.
inline std::uint64_t SourceTerm(const Rgba& src, std::uint32_t alpha) {
  return (Spread(src.r | src.g << 8 | src.b << 16 | 0xFF000000u) * alpha) + 0x0080008000800080ull;
}
inline std::uint32_t BlendLanes(std::uint32_t pixel, std::uint64_t sourceTerm, std::uint32_t inverse) {
  std::uint64_t v = Spread(pixel) * inverse + sourceTerm;
  v = (v + ((v >> 8) & 0x00FF00FF00FF00FFull)) >> 8;
  return Gather(v & 0x00FF00FF00FF00FFull);
}
typedef std::uint8_t U8x16 __attribute__((vector_size(16)));
typedef std::uint16_t U16x16 __attribute__((vector_size(32)));

inline void Blend(std::uint32_t& pixel, const Rgba& src, std::uint32_t alpha) {
  if (alpha == 0) return;
  if (alpha >= 255) {
    pixel = src.r | src.g << 8 | src.b << 16 | 0xFF000000u;
    return;
  }
  pixel = BlendLanes(pixel, SourceTerm(src, alpha), 255 - alpha);
}

class Frame {
 public:
  Frame(const View& view, Texture2D& target, bool rounded)
      : view_(view), target_(target), width_(target.width()), height_(target.height()), rounded_(rounded) {
    ppu_ = view.orthographicSize > 0 ? height_ / (2.0f * view.orthographicSize) : 1.0f;
  }

  float ToPixelX(float worldX) const { return (worldX - view_.position.x) * ppu_ + width_ * 0.5f; }
  float ToPixelY(float worldY) const { return (worldY - view_.position.y) * ppu_ + height_ * 0.5f; }

  void Clear() { target_.Fill(view_.backgroundColor); }

  void DrawRect(const Drawable& drawable, Vec3 centre) {
    const Vec2 size = drawable.DrawSize();
    const float cx = ToPixelX(centre.x), cy = ToPixelY(centre.y);
    const float hw = size.x * ppu_ * 0.5f, hh = size.y * ppu_ * 0.5f;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(hw) || !std::isfinite(hh)) return;
    // A pixel is covered when its centre is inside; edges far off the image are pulled in first.
    const auto edge = [](float v, int limit) {
      return static_cast<int>(std::ceil(std::clamp(v - 0.5f, -1.0f, static_cast<float>(limit) + 1.0f)));
    };
    ClipRect rect{edge(cx - hw, width_), edge(cy - hh, height_), edge(cx + hw, width_), edge(cy + hh, height_)};
    rect = Intersect(rect, {0, 0, width_, height_});
    if (rect.x0 >= rect.x1 || rect.y0 >= rect.y1) return;
    const Color color = drawable.DrawColor();
    const Rgba src = ToRgba(color);
    if (const Texture2D* texture = drawable.DrawTexture()) {
      if (src.a > 0) DrawTexture(*texture, rect, cx - hw, cy - hh, 2 * hw, 2 * hh, src);
      return;
    }
    if (src.a > 0) FillRect(rect, src, RoundCorners(cx - hw, cy - hh, cx + hw, cy + hh));

    const std::string label = drawable.DrawLabel();
    const int rectHeight = rect.y1 - rect.y0;
    if (label.empty() || rectHeight < 8 || rect.x1 - rect.x0 < 8 || src.a == 0) return;
    // Dark writing on light fills and light on dark, at the fill's alpha.
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const Color ink = luminance > 0.5f ? Color(0, 0, 0, color.a) : Color(1, 1, 1, color.a);
    const std::u32string text = TextEncoding::ToCodePoints(label);
    if (rounded_) {
      // On the player's screen the name sits small in the top-left corner, clear of the texts and
      // icons centred on the sprite.
      const int px = std::clamp(static_cast<int>(rectHeight * 0.25f), 8, 12);
      DrawGlyphs(text, kLabelFont, px, cx - hw + 5, cy + hh - 3 - px * 0.9f, ToRgba(ink), false, rect);
      return;
    }
    const int px = std::clamp(static_cast<int>(rectHeight * 0.4f), 8, 16);
    const float lineWidth = PixelWidth(text, kLabelFont, px);
    DrawGlyphs(text, kLabelFont, px, cx - lineWidth * 0.5f, cy - px * 0.35f, ToRgba(ink), false, rect);
  }

  void DrawText(const TextRun& run, Vec3 anchor) {
    const FontInfo& font = FontTable::Get(run.font);
    const std::string_view file = run.style == FontStyle::Bold ? font.boldFile : font.regularFile;
    // Lines as engine/text lays them out, so a text fits the box it was measured for.
    const std::vector<RichText::Line> lines =
        TextLayout::Lines(run.text, run.color, run.font, run.style, run.size, run.wrapWidth, run.shrink);
    float blockHeight = 0;
    for (const RichText::Line& line : lines) blockHeight += line.maxSize * ppu_ * TextMetrics::kLineSpacing;
    const float ax = ToPixelX(anchor.x), ay = ToPixelY(anchor.y);
    // Far off the image (or not a number) there is nothing to draw.
    const float reach = kFarPixels;
    if (!(std::fabs(ax) < reach && std::fabs(ay) < reach && blockHeight < reach)) return;
    const ClipRect all{0, 0, width_, height_};
    // On the player's screen a light text gets the dark rim too: with no art, most panels are white.
    const float luminance = 0.299f * run.color.r + 0.587f * run.color.g + 0.114f * run.color.b;
    const bool rimmed = font.outline || (rounded_ && luminance > 0.75f);
    // Rims first, so a rim never covers the neighbouring glyph.
    for (int pass = rimmed ? 0 : 1; pass < 2; ++pass) {
      float lineTop = ay + blockHeight * 0.5f;
      for (const RichText::Line& line : lines) {
        const float maxPx = line.maxSize * ppu_;
        float lineWidth = 0;
        for (const RichText::Span& span : line.spans) lineWidth += PixelWidth(span.text, file, PixelSize(span.size));
        // A face wider than the measured advances is drawn closer, never past the measured width.
        const float measured = TextMetrics::LineWidth(line, font, run.style) * ppu_;
        const float squeeze = lineWidth > measured && lineWidth > 0 ? measured / lineWidth : 1.0f;
        lineWidth *= squeeze;
        float pen = ax;
        if (run.alignment == TextAlignment::Center) pen -= lineWidth * 0.5f;
        if (run.alignment == TextAlignment::Right) pen -= lineWidth;
        const float baseline = lineTop - kBaselineEm * maxPx;
        for (const RichText::Span& span : line.spans) {
          Rgba ink = ToRgba(span.color);
          if (pass == 0) ink = {0, 0, 0, ink.a};
          pen = DrawGlyphs(span.text, file, PixelSize(span.size), pen, baseline, ink, pass == 0, all, squeeze);
        }
        lineTop -= maxPx * TextMetrics::kLineSpacing;
      }
    }
  }

 private:
  int PixelSize(float worldSize) const {
    if (!(worldSize * ppu_ > 0)) return 0;
    if (worldSize * ppu_ > GlyphCache::kMaxPixelSize) return GlyphCache::kMaxPixelSize;
    return std::clamp(static_cast<int>(std::lround(worldSize * ppu_)), 0, GlyphCache::kMaxPixelSize);
  }

  float PixelWidth(const std::u32string& text, std::string_view file, int px) {
    if (px <= 0) return 0;
    float width = 0;
    for (char32_t c : text)
      if (const Glyph* glyph = GlyphCache::Shared().Get(file, px, c)) width += glyph->advance;
    return width;
  }

  // Returns the pen position after the run.
  float DrawGlyphs(const std::u32string& text, std::string_view file, int px, float pen, float baseline, Rgba ink,
                   bool rim, const ClipRect& clip, float squeeze = 1.0f) {
    if (px <= 0 || ink.a == 0) return pen;
    GlyphCache& cache = GlyphCache::Shared();
    const int base = static_cast<int>(std::lround(baseline));
    for (char32_t c : text) {
      const Glyph* glyph = rim ? cache.GetOutlined(file, px, c) : cache.Get(file, px, c);
      if (!glyph) return pen;
      if (!(std::fabs(pen) < kFarPixels)) return pen;
      const int x = static_cast<int>(std::lround(pen));
      if (rim) {
        Blit(glyph->outline, glyph->outlineWidth, glyph->outlineHeight, x + glyph->outlineLeft,
             base + glyph->outlineTop, ink, clip);
      } else {
        Blit(glyph->coverage, glyph->width, glyph->height, x + glyph->left, base + glyph->top, ink, clip);
      }
      pen += glyph->advance * squeeze;
    }
    return pen;
  }

  // Coverage rows run top first; `top` is the pixel row just above the bitmap's first row.
  void Blit(const std::vector<std::uint8_t>& coverage, int w, int h, int left, int top, const Rgba& ink,
            const ClipRect& clip) {
    std::uint32_t* pixels = target_.data();
    for (int r = 0; r < h; ++r) {
      const int y = top - 1 - r;
      if (y < clip.y0 || y >= clip.y1) continue;
      const int xFrom = std::max(left, clip.x0), xTo = std::min(left + w, clip.x1);
      const std::uint8_t* row = coverage.data() + static_cast<std::size_t>(r) * w;
      std::uint32_t* out = pixels + static_cast<std::size_t>(y) * width_;
      for (int x = xFrom; x < xTo; ++x) {
        const std::uint32_t cov = row[x - left];
        if (cov) Blend(out[x], ink, (cov * ink.a + 127) / 255);
      }
    }
  }

  // A rectangle that covers the whole image (a backdrop, a popup's dim layer) keeps square corners.
  Corners RoundCorners(float x0, float y0, float x1, float y1) const {
    Corners corners{x0, y0, x1, y1, 0};
    if (!rounded_ || (x0 <= 0 && y0 <= 0 && x1 >= width_ && y1 >= height_)) return corners;
    corners.radius = std::min(kCornerPixels, 0.2f * std::min(x1 - x0, y1 - y0));
    if (corners.radius < 1.5f) corners.radius = 0;
    return corners;
  }

  // Row y's span [from, to) inside the clip, with the corners cut round (a pixel is in when its
  // centre is).
  static void RowSpan(const ClipRect& rect, const Corners& c, int y, int& from, int& to) {
    from = rect.x0;
    to = rect.x1;
    if (c.radius <= 0) return;
    const float yc = static_cast<float>(y) + 0.5f;
    float d = 0;
    if (yc < c.y0 + c.radius) {
      d = c.y0 + c.radius - yc;
    } else if (yc > c.y1 - c.radius) {
      d = yc - (c.y1 - c.radius);
    }
    if (d <= 0) return;
    const float inset = c.radius - std::sqrt(std::max(0.0f, c.radius * c.radius - d * d));
    from = std::max(from, static_cast<int>(std::ceil(c.x0 + inset - 0.5f)));
    to = std::min(to, static_cast<int>(std::ceil(c.x1 - inset - 0.5f)));
  }

  void FillRect(const ClipRect& rect, const Rgba& src, const Corners& corners = {}) {
    std::uint32_t* pixels = target_.data();
    int from = 0, to = 0;
    if (src.a == 255) {
      const std::uint32_t packed = src.r | src.g << 8 | src.b << 16 | 0xFF000000u;
      for (int y = rect.y0; y < rect.y1; ++y) {
        RowSpan(rect, corners, y, from, to);
        std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width_ + from;
        for (int x = 0; x < to - from; ++x) row[x] = packed;
      }
      return;
    }
    const std::uint64_t sourceTerm = SourceTerm(src, src.a);
    const std::uint32_t inverse = 255 - src.a;
    // Four pixels at a time as sixteen 16-bit lanes (the same formula as BlendLanes).
    U16x16 term;
    for (int lane = 0; lane < 16; ++lane)
      term[lane] = static_cast<std::uint16_t>(sourceTerm >> (16 * (lane % 4)));
    const U16x16 inv = U16x16{} + static_cast<std::uint16_t>(inverse);
    for (int y = rect.y0; y < rect.y1; ++y) {
      RowSpan(rect, corners, y, from, to);
      const int count = to - from;
      std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width_ + from;
      int x = 0;
      for (; x + 4 <= count; x += 4) {
        U8x16 bytes;
        std::memcpy(&bytes, row + x, sizeof bytes);
        U16x16 v = __builtin_convertvector(bytes, U16x16) * inv + term;
        v = (v + (v >> 8)) >> 8;
        bytes = __builtin_convertvector(v, U8x16);
        std::memcpy(row + x, &bytes, sizeof bytes);
      }
      for (; x < count; ++x) row[x] = BlendLanes(row[x], sourceTerm, inverse);
    }
  }

  // Nearest texel of each covered pixel, times the tint.
  void DrawTexture(const Texture2D& texture, const ClipRect& rect, float left, float bottom, float width, float height,
                   const Rgba& tint) {
    if (width <= 0 || height <= 0) return;
    std::uint32_t* pixels = target_.data();
    const std::uint32_t* texels = texture.data();
    const float sx = texture.width() / width, sy = texture.height() / height;
    for (int y = rect.y0; y < rect.y1; ++y) {
      const int ty = std::clamp(static_cast<int>((y + 0.5f - bottom) * sy), 0, texture.height() - 1);
      const std::uint32_t* texelRow = texels + static_cast<std::size_t>(ty) * texture.width();
      std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width_;
      for (int x = rect.x0; x < rect.x1; ++x) {
        const int tx = std::clamp(static_cast<int>((x + 0.5f - left) * sx), 0, texture.width() - 1);
        const std::uint32_t t = texelRow[tx];
        const Rgba texel{((t & 0xFF) * tint.r + 127) / 255, (((t >> 8) & 0xFF) * tint.g + 127) / 255,
                         (((t >> 16) & 0xFF) * tint.b + 127) / 255, 255};
        Blend(row[x], texel, ((t >> 24) * tint.a + 127) / 255);
      }
    }
  }

  static ClipRect Intersect(ClipRect a, ClipRect b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  }

  const View& view_;
  Texture2D& target_;
  int width_, height_;
  float ppu_;
  bool rounded_;
};

struct Item {
  const Drawable* drawable;
  // Where it is drawn: its centre with the camera's rotation taken out, and its depth along the view.
  Vec3 at;
  float depth;
};

}  // namespace

void Renderer::Render(const Camera& camera, Texture2D& target, bool clear, SpriteCorners corners) {
  const View view{camera.transform()->position(), camera.orthographicSize(), camera.backgroundColor(),
                  camera.cullingMask(),           camera.nearClipPlane(),     camera.farClipPlane()};
  Frame frame(view, target, corners == SpriteCorners::Rounded);
  if (clear) frame.Clear();
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  // A turned camera sees each drawable at its centre projected into the view; rectangles stay
  // upright on the image. An upright camera reads world positions as they are.
  const Quaternion rotation = camera.transform()->rotation();
  const bool turned = rotation.x != 0 || rotation.y != 0 || rotation.z != 0;
  const Quaternion inverse = rotation.Inverse();

  std::vector<Item> items;
  for (const auto& object : engine->objects()) {
    if (!object->activeInHierarchy() || object->destroyQueued()) continue;
    for (const auto& component : object->components()) {
      const auto* drawable = dynamic_cast<const Drawable*>(component.get());
      if (!drawable || !drawable->DrawVisible()) continue;
      const int layer = drawable->DrawLayer();
      if (!Layers::InMask(layer, view.cullingMask)) continue;
      const Vec3 world = drawable->DrawPosition();
      Vec3 at = world;
      float depth = world.z - view.position.z;
      if (turned) {
        const Vec3 local = inverse * (world - view.position);
        at = {view.position.x + local.x, view.position.y + local.y, world.z};
        depth = local.z;
      }
      if (depth < view.nearClipPlane || depth > view.farClipPlane) continue;
      items.push_back({drawable, at, turned ? depth : world.z});
    }
  }
  // Far first; equal depths keep the scene order, so the later one ends up in front.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& item : items) {
    if (const TextRun* run = item.drawable->DrawTextRun()) {
      frame.DrawText(*run, item.at);
    } else {
      frame.DrawRect(*item.drawable, item.at);
    }
  }
}

void Renderer::RenderScreen(Texture2D& target, SpriteCorners corners) {
  const std::vector<Camera*> cameras = Camera::allCameras();
  if (cameras.empty()) target.Fill(Color::Black());
  bool first = true;
  for (const Camera* camera : cameras) {
    Render(*camera, target, first, corners);
    first = false;
  }
}

Texture2D Renderer::Capture(const Camera& camera, int width, int height) {
  Texture2D image(width, height, TextureFormat::RGBA32);
  Render(camera, image);
  return image;
}

}  // namespace engine
