#pragma once
// An image in memory: 8-bit RGBA (or RGB, whose alpha always reads 1), rows from the bottom up as
// the engine's pixel coordinates run (x right, y up, (0, 0) the bottom-left pixel). PNG bytes are
// written top row first, as image files are.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/Color.h"

namespace engine {

class RenderTexture;

enum class TextureFormat { RGBA32 = 0, RGB24 = 1 };

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
};

class Texture2D {
 public:
  static constexpr int kMaxSize = 16384;
  // Starts transparent black (opaque black for RGB24). Sizes are kept within 1..kMaxSize (logged).
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipChain() const { return mipChain_; }

  // Coordinates outside the image are clamped to the edge.
  Color GetPixel(int x, int y) const;
  // Outside the image: ignored.
  void SetPixel(int x, int y, Color color);
  // Bilinear sample at normalised (u, v), (0, 0) the bottom-left corner, clamped at the edges.
  Color GetPixelBilinear(float u, float v) const;
  // A new image of width x height in this one's format: pixel (x, y) is the bilinear sample at
  // (x / width, y / height), so each pixel reads from its bottom-left corner, not its centre.
  Texture2D Resampled(int width, int height, bool mipChain = false) const;
  // Uploading is a no-op headless; kept so the call sites read as they do on a device.
  void Apply() {}

  // Copies `source` pixels from the render target's region to (destX, destY) here, clipped.
  void ReadPixels(const RenderTexture& source, RectInt region, int destX, int destY);
  void Fill(Color color);

  std::vector<std::uint8_t> EncodeToPNG() const;
  bool SavePNG(const std::filesystem::path& path) const;
  // Nothing when the bytes are not a PNG.
  static std::optional<Texture2D> DecodePNG(const std::vector<std::uint8_t>& bytes);

  // Packed pixels r | g << 8 | b << 16 | a << 24, row 0 at the bottom.
  std::uint32_t* data() { return pixels_.data(); }
  const std::uint32_t* data() const { return pixels_.data(); }
  static std::uint32_t Pack(Color color);
  static Color Unpack(std::uint32_t pixel);

 private:
  int width_;
  int height_;
  TextureFormat format_;
  bool mipChain_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace engine
