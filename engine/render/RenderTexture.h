#pragma once
// An off-screen target a camera renders into (photo mode, screenshots). Headless it is an RGBA image;
// the depth buffer's bits are recorded for the call sites, drawing orders by z instead.
#include "engine/render/Texture2D.h"

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height, int depthBits = 24)
      : image_(width, height, TextureFormat::RGBA32), depthBits_(depthBits) {}

  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  int depthBits() const { return depthBits_; }
  Texture2D& image() { return image_; }
  const Texture2D& image() const { return image_; }
  // Frees the pixels; the target reads as 1x1 afterwards.
  void Release() { image_ = Texture2D(1, 1); }

 private:
  Texture2D image_;
  int depthBits_;
};

}  // namespace engine
