#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/render/ClipArea.h"
#include "engine/render/Drawable.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/PictureTable.h"
#include "engine/render/PixelLanes.h"
#include "engine/render/QuadPainter.h"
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
  Quaternion rotation;
  bool orthographic;
  float fieldOfView;
};

using ClipRect = PixelRect;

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
using lanes::Gather;
using lanes::Spread;
// Source lanes premultiplied by alpha, plus the rounding term.
inline std::uint64_t SourceTerm(const Rgba& src, std::uint32_t alpha) {
  return (Spread(src.r | src.g << 8 | src.b << 16 | 0xFF000000u) * alpha) + lanes::kHalf;
}
inline std::uint32_t BlendLanes(std::uint32_t pixel, std::uint64_t sourceTerm, std::uint32_t inverse) {
  return Gather(lanes::Div255(Spread(pixel) * inverse + sourceTerm));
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

  ClipRect All() const { return {0, 0, width_, height_}; }
  // The pixels whose centres lie inside a world rectangle.
  ClipRect ToPixels(Vec2 min, Vec2 max) const {
    const auto edge = [](float v, int limit) {
      return static_cast<int>(std::ceil(std::clamp(v - 0.5f, -1.0f, static_cast<float>(limit) + 1.0f)));
    };
    return ClipRect{edge(ToPixelX(min.x), width_), edge(ToPixelY(min.y), height_), edge(ToPixelX(max.x), width_),
                    edge(ToPixelY(max.y), height_)}
        .Intersect(All());
  }

  // `world` is where the drawable says it is, `centre` where this view draws it.
  void DrawRect(const Drawable& drawable, Vec3 world, Vec3 centre, const ClipRect& clip) {
    if (!drawable.DrawTexture() && DrawPicture(drawable, world, centre, clip)) return;
    const Vec2 size = drawable.DrawSize();
    const float cx = ToPixelX(centre.x), cy = ToPixelY(centre.y);
    const float hw = size.x * ppu_ * 0.5f, hh = size.y * ppu_ * 0.5f;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(hw) || !std::isfinite(hh)) return;
    // A pixel is covered when its centre is inside; edges far off the image are pulled in first.
    const auto edge = [](float v, int limit) {
      return static_cast<int>(std::ceil(std::clamp(v - 0.5f, -1.0f, static_cast<float>(limit) + 1.0f)));
    };
    ClipRect rect{edge(cx - hw, width_), edge(cy - hh, height_), edge(cx + hw, width_), edge(cy + hh, height_)};
    rect = rect.Intersect(clip);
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

  void DrawText(const TextRun& run, Vec3 anchor, const ClipRect& clip) {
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
          pen = DrawGlyphs(span.text, file, PixelSize(span.size), pen, baseline, ink, pass == 0, clip, squeeze);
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

  // The drawable's picture, when the table has one for its name and its file decodes.
  bool DrawPicture(const Drawable& drawable, Vec3 world, Vec3 centre, const ClipRect& clip) {
    PictureTable& table = PictureTable::Shared();
    if (table.size() == 0) return false;
    if (drawable.DrawPartCount() > 0) return DrawParts(drawable, world, centre, clip, table);
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&drawable)) {
      Vec3 corners[4];
      mesh->Quad(corners);
      return DrawQuad(drawable, corners, clip, table);
    }
    std::string_view name = drawable.DrawName();
    std::string label;
    if (name.empty()) {
      label = drawable.DrawLabel();
      name = label;
    }
    const Picture* picture = Lookup(name, drawable.pictureLookup, table);
    if (!picture) return false;
    const PictureTexels texels = table.Texels(*picture);
    if (!texels.texture) return false;
    PictureLayout layout;
    if (!drawable.DrawPictureLayout(layout)) {
      layout.toWorld = Affine2::Translation(world.xy());
      layout.size = drawable.DrawSize();
    }
    Paint(*picture, texels, layout, drawable.DrawColor(), centre - world, clip);
    return true;
  }

  // A quad's corners through the camera: orthographic, or in perspective (nothing when a corner is
  // behind the near plane).
  bool DrawQuad(const Drawable& drawable, const Vec3 (&corners)[4], const ClipRect& clip, PictureTable& table) {
    std::string_view name = drawable.DrawName();
    std::string label;
    if (name.empty()) {
      label = drawable.DrawLabel();
      name = label;
    }
    const Picture* picture = Lookup(name, drawable.pictureLookup, table);
    if (!picture) return false;
    const PictureTexels texels = table.Texels(*picture);
    if (!texels.texture) return false;
    QuadPaint paint;
    const Quaternion inverse = view_.rotation.Inverse();
    const float focal = height_ * 0.5f / std::tan(std::clamp(view_.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    for (int i = 0; i < 4; ++i) {
      const Vec3 local = inverse * (corners[i] - view_.position);
      if (view_.orthographic) {
        paint.corners[i] = {local.x * ppu_ + width_ * 0.5f, local.y * ppu_ + height_ * 0.5f};
      } else {
        if (local.z < view_.nearClipPlane) return true;
        paint.corners[i] = {local.x / local.z * focal + width_ * 0.5f, local.y / local.z * focal + height_ * 0.5f};
      }
    }
    paint.texture = texels.texture.get();
    paint.source = texels.source;
    paint.tint = drawable.DrawColor();
    paint.clip = clip;
    QuadPainter::Paint(target_, paint);
    return true;
  }

  // The parts that have pictures; false (the box instead) when none has.
  bool DrawParts(const Drawable& drawable, Vec3 world, Vec3 centre, const ClipRect& clip, PictureTable& table) {
    const int count = drawable.DrawPartCount();
    bool drawn = false;
    for (int i = 0; i < count; ++i) {
      PicturePart part;
      if (!drawable.DrawPart(i, part) || !part.lookup) continue;
      const Picture* picture = Lookup(part.name, *part.lookup, table);
      if (!picture) continue;
      const PictureTexels texels = table.Texels(*picture);
      if (!texels.texture) continue;
      PictureLayout layout;
      layout.toWorld = part.toWorld;
      layout.size = part.size;
      if (!(layout.size.x > 0)) layout.size.x = static_cast<float>(picture->width > 0 ? picture->width : texels.source.width);
      if (!(layout.size.y > 0)) layout.size.y = static_cast<float>(picture->height > 0 ? picture->height : texels.source.height);
      Paint(*picture, texels, layout, part.color, centre - world, clip);
      drawn = true;
    }
    return drawn;
  }

  // `shift` moves the whole picture (a turned view draws it upright at its projected centre, as a box).
  void Paint(const Picture& picture, const PictureTexels& texels, PictureLayout layout, Color tint, Vec3 shift,
             const ClipRect& clip) {
    layout.toWorld.tx += shift.x;
    layout.toWorld.ty += shift.y;
    const Vec2 pivot{picture.pivot.x * layout.size.x, picture.pivot.y * layout.size.y};
    const Affine2 local = Affine2::Translation(layout.anchor) *
                          Affine2::Scale(layout.flipX ? -1.0f : 1.0f, layout.flipY ? -1.0f : 1.0f) *
                          Affine2::Translation({-pivot.x, -pivot.y});
    const Affine2 toPixel{ppu_, 0, 0, ppu_, width_ * 0.5f - view_.position.x * ppu_,
                          height_ * 0.5f - view_.position.y * ppu_};
    PicturePaint paint;
    paint.texture = texels.texture.get();
    paint.source = texels.source;
    paint.toPixel = toPixel * layout.toWorld * local;
    paint.size = layout.size;
    if (picture.sliced()) {
      const float sx = picture.width > 0 ? static_cast<float>(texels.source.width) / picture.width : 1.0f;
      const float sy = picture.height > 0 ? static_cast<float>(texels.source.height) / picture.height : 1.0f;
      for (int i = 0; i < 4; ++i) {
        paint.border[i] = picture.border[i];
        paint.texelBorder[i] = picture.border[i] * (i % 2 == 0 ? sx : sy);
      }
    }
    paint.fill = layout.fill;
    paint.fillAmount = layout.fillAmount;
    paint.tint = tint;
    paint.clip = clip;
    PicturePainter::Paint(target_, paint);
  }

  // Asks the table only when the name or the table changed since the lookup was made.
  static const Picture* Lookup(std::string_view name, PictureLookup& lookup, PictureTable& table) {
    if (lookup.generation != table.generation() || lookup.name != name) {
      lookup.name.assign(name);
      lookup.generation = table.generation();
      lookup.picture = table.Find(name);
    }
    return lookup.picture;
  }

  const View& view_;
  Texture2D& target_;
  int width_, height_;
  float ppu_;
  bool rounded_;
};

struct Item {
  const Drawable* drawable;
  const GameObject* object;
  Vec3 world;
  // Where it is drawn: its centre with the camera's rotation taken out, and its depth along the view.
  Vec3 at;
  float depth;
  ClipRect clip;
};

struct Area {
  const Transform* transform;
  ClipRect clip;
};

// What the clip areas above an object leave of the image.
ClipRect ClipOf(const GameObject& object, const std::vector<Area>& areas, ClipRect clip) {
  for (const Transform* t = object.transform()->parent(); t; t = t->parent()) {
    for (const Area& area : areas)
      if (area.transform == t) clip = clip.Intersect(area.clip);
  }
  return clip;
}

}  // namespace

void Renderer::Render(const Camera& camera, Texture2D& target, bool clear, SpriteCorners corners) {
  const View view{camera.transform()->position(), camera.orthographicSize(), camera.backgroundColor(),
                  camera.cullingMask(),           camera.nearClipPlane(),     camera.farClipPlane(),
                  camera.transform()->rotation(), camera.orthographic(),      camera.fieldOfView()};
  Frame frame(view, target, corners == SpriteCorners::Rounded);
  if (clear) frame.Clear();
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  // A turned camera sees each drawable at its centre projected into the view; rectangles stay
  // upright on the image. An upright camera reads world positions as they are.
  const Quaternion rotation = camera.transform()->rotation();
  const bool turned = rotation.x != 0 || rotation.y != 0 || rotation.z != 0;
  const Quaternion inverse = rotation.Inverse();

  // Kept between frames, so drawing a frame allocates nothing once they have grown.
  thread_local std::vector<Item> items;
  thread_local std::vector<Area> areas;
  items.clear();
  areas.clear();
  for (const auto& object : engine->objects()) {
    if (!object->activeInHierarchy() || object->destroyQueued()) continue;
    for (const auto& component : object->components()) {
      const auto* drawable = dynamic_cast<const Drawable*>(component.get());
      if (const auto* area = drawable ? nullptr : dynamic_cast<const ClipArea*>(component.get()); area && !turned) {
        Vec2 min, max;
        if (area->ClipWorldRect(min, max)) areas.push_back({object->transform(), frame.ToPixels(min, max)});
      }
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
      items.push_back({drawable, object.get(), world, at, turned ? depth : world.z, frame.All()});
    }
  }
  if (!areas.empty()) {
    for (Item& item : items) item.clip = ClipOf(*item.object, areas, item.clip);
  }
  // Far first; equal depths keep the scene order, so the later one ends up in front.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& item : items) {
    if (item.clip.empty()) continue;
    if (const TextRun* run = item.drawable->DrawTextRun()) {
      frame.DrawText(*run, item.at, item.clip);
    } else {
      frame.DrawRect(*item.drawable, item.world, item.at, item.clip);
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
