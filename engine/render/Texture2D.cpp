/*
 * Stores an image as packed 32-bit pixels, bottom row first, and moves them between float colours,
 * other images and PNG bytes. Float colours go through Pack and Unpack, while ReadPixels and the
 * PNG code handle the packed values directly. The writers here keep the alpha byte of an RGB24
 * image at 255, so reading needs no test of the format. PNG rows run top to bottom, so encoding
 * and decoding both flip them. libpng reports an error by jumping back to a setjmp point, which
 * decides where locals are declared in both.
 */
#include "engine/render/Texture2D.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

// Rounds to the nearest byte instead of truncating: 0.5 gives 127.5 and so 128. A byte that went
// through Unpack comes back unchanged.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// libpng falls back to its FILE-based flush when given none, and the vector is no FILE.
void FlushNothing(png_structp) {}

struct ReadCursor {
  const std::vector<std::uint8_t>* bytes;
  std::size_t offset;
};
void ReadFromVector(png_structp png, png_bytep data, png_size_t length) {
  auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
  // png_error does not return; it jumps to the setjmp in DecodePNG, so the copy below never reads
  // past the end of the bytes.
  if (cursor->offset + length > cursor->bytes->size()) png_error(png, "truncated PNG");
  std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
  cursor->offset += length;
}

// Pulls a bad size to the nearest limit: 0 becomes 1 and 20000 becomes 16384. An image therefore
// has at least one pixel, and the edge clamps to width_ - 1 stay valid.
int CheckedSize(int size) {
  if (size >= 1 && size <= Texture2D::kMaxSize) return size;
  Log::Error("Texture2D: size " + std::to_string(size) + " outside 1.." + std::to_string(Texture2D::kMaxSize));
  return std::clamp(size, 1, Texture2D::kMaxSize);
}

}  // namespace

// The pixel count comes from the checked width_ and height_, not the arguments, so those members
// must stay declared before pixels_.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : width_(CheckedSize(width)),
      height_(CheckedSize(height)),
      format_(format),
      mipChain_(mipChain),
      pixels_(static_cast<std::size_t>(width_) * height_, format == TextureFormat::RGB24 ? 0xFF000000u : 0u) {}

std::uint32_t Texture2D::Pack(Color c) {
  // The bytes are widened to unsigned before shifting, since 255 << 24 does not fit a signed int.
  // Opaque red packs to 0xFF0000FF.
  return static_cast<std::uint32_t>(ToByte(c.r)) | static_cast<std::uint32_t>(ToByte(c.g)) << 8 |
         static_cast<std::uint32_t>(ToByte(c.b)) << 16 | static_cast<std::uint32_t>(ToByte(c.a)) << 24;
}

Color Texture2D::Unpack(std::uint32_t p) {
  return {(p & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, ((p >> 16) & 0xFF) / 255.0f, (p >> 24) / 255.0f};
}

Color Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return Unpack(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (format_ == TextureFormat::RGB24) color.a = 1;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = Pack(color);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
  // A NaN would pass through the clamps below, and converting it to int is undefined.
  if (!std::isfinite(u) || !std::isfinite(v)) return GetPixel(0, 0);
  // Texel centres sit at (i + 0.5) / size.
  const float fx = std::clamp(u * width_ - 0.5f, 0.0f, static_cast<float>(width_ - 1));
  const float fy = std::clamp(v * height_ - 0.5f, 0.0f, static_cast<float>(height_ - 1));
  // fx is never negative, so the cast is a floor. With width 4 and u = 0.5, fx is 1.5: pixels 1
  // and 2 are mixed half and half.
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  // On the last column or row the neighbour is the pixel itself, so the edge colour carries on.
  const int x1 = std::min(x0 + 1, width_ - 1), y1 = std::min(y0 + 1, height_ - 1);
  const float tx = fx - x0, ty = fy - y0;
  const auto mix = [](Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  };
  return mix(mix(GetPixel(x0, y0), GetPixel(x1, y0), tx), mix(GetPixel(x0, y1), GetPixel(x1, y1), tx), ty);
}

Texture2D Texture2D::Resampled(int width, int height, bool mipChain) const {
  Texture2D result(width, height, format_, mipChain);
  // Divides by the result's own size, which may have been clamped. Going from width 4 to 4, x = 1
  // samples u = 0.25, position 0.5, halfway between source pixels 0 and 1.
  const float w = static_cast<float>(result.width_), h = static_cast<float>(result.height_);
  for (int y = 0; y < result.height_; ++y)
    for (int x = 0; x < result.width_; ++x) result.SetPixel(x, y, GetPixelBilinear(x / w, y / h));
  return result;
}

void Texture2D::ReadPixels(const RenderTexture& source, RectInt region, int destX, int destY) {
  const Texture2D& from = source.image();
  for (int y = 0; y < region.height; ++y) {
    const int sy = region.y + y, dy = destY + y;
    // Source and destination are clipped pixel by pixel, so negative origins work: region.x = -2
    // with destX = 0 leaves columns 0 and 1 untouched and puts source column 0 in column 2.
    if (sy < 0 || sy >= from.height_ || dy < 0 || dy >= height_) continue;
    for (int x = 0; x < region.width; ++x) {
      const int sx = region.x + x, dx = destX + x;
      if (sx < 0 || sx >= from.width_ || dx < 0 || dx >= width_) continue;
      std::uint32_t p = from.pixels_[static_cast<std::size_t>(sy) * from.width_ + sx];
      // The packed value skips SetPixel, so opacity has to be forced here for RGB24.
      if (format_ == TextureFormat::RGB24) p |= 0xFF000000u;
      pixels_[static_cast<std::size_t>(dy) * width_ + dx] = p;
    }
  }
}

void Texture2D::Fill(Color color) {
  if (format_ == TextureFormat::RGB24) color.a = 1;
  std::fill(pixels_.begin(), pixels_.end(), Pack(color));
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A failure of either allocation ends up here, because info stays null when png is null.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    Log::Error("PNG: cannot start the encoder");
    return {};
  }
  const bool rgb = format_ == TextureFormat::RGB24;
  const int channels = rgb ? 3 : 4;
  // Built before setjmp, so that a jump back from libpng does not skip its destructor.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width_) * channels);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    Log::Error("PNG: encoding failed");
    return {};
  }
  png_set_write_fn(png, &out, WriteToVector, FlushNothing);
  png_set_IHDR(png, info, width_, height_, 8, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  // Starts at the highest row because PNG wants the top row first.
  for (int y = height_ - 1; y >= 0; --y) {
    const std::uint32_t* src = &pixels_[static_cast<std::size_t>(y) * width_];
    std::uint8_t* dst = row.data();
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t p = src[x];
      *dst++ = p & 0xFF;
      *dst++ = (p >> 8) & 0xFF;
      *dst++ = (p >> 16) & 0xFF;
      // An RGB row has three bytes per pixel, matching the colour type in the header, so alpha is
      // dropped.
      if (!rgb) *dst++ = p >> 24;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool Texture2D::SavePNG(const std::filesystem::path& path) const {
  const std::vector<std::uint8_t> bytes = EncodeToPNG();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // EncodeToPNG returns an empty vector on failure, which counts as a failed save.
  if (bytes.empty() || !file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    Log::Error("PNG: cannot write " + path.string());
    return false;
  }
  return true;
}

std::optional<Texture2D> Texture2D::DecodePNG(const std::vector<std::uint8_t>& bytes) {
  // Tests the signature without consuming it: the cursor still starts at 0, and libpng reads those
  // eight bytes again.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  ReadCursor cursor{&bytes, 0};
  // Declared empty before setjmp and filled after it, so the error path can return without jumping
  // over their construction.
  std::optional<Texture2D> result;
  std::vector<std::uint8_t> row;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_set_read_fn(png, &cursor, ReadFromVector);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  // Same limit as kMaxSize, so the constructor never clamps and the image's row length equals the
  // PNG's width.
  if (width == 0 || height == 0 || width > 16384 || height > 16384) png_error(png, "unsupported size");
  // These transforms bring every colour type to four 8-bit channels: 16-bit samples lose their low
  // byte, palettes and small greys expand, grey becomes RGB, and opaque alpha is added where there
  // is none. The row buffer and the packing loop depend on that layout.
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_expand(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(png, info);
  // colorType was read before the transforms, so it still tells whether the file itself had alpha;
  // the added filler does not count.
  const bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  result.emplace(static_cast<int>(width), static_cast<int>(height), hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
  row.resize(static_cast<std::size_t>(width) * 4);
  for (png_uint_32 r = 0; r < height; ++r) {
    png_read_row(png, row.data(), nullptr);
    // Flips the rows: with height 4, PNG row 0 lands in row 3.
    std::uint32_t* dst = result->data() + static_cast<std::size_t>(height - 1 - r) * width;
    for (png_uint_32 x = 0; x < width; ++x)
      dst[x] = row[x * 4] | row[x * 4 + 1] << 8 | row[x * 4 + 2] << 16 | static_cast<std::uint32_t>(row[x * 4 + 3]) << 24;
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return result;
}

}  // namespace engine
