#pragma once
// The developer's on-screen test panel for the photo, sharing and rewarded-video paths, drawn with
// the engine's immediate-mode buttons. Developer builds only.
#ifdef QUILLBIT_DEV_TOOLS
#include <string>

#include "engine/Component.h"
#include "engine/render/Texture2D.h"

class TestManager : public engine::Component {
 public:
  void Update() override;
  const engine::HandlerTable& Handlers() const override;

  void GetReward();
  void SaveGallaryCallback(const std::string& result);

  // What the main camera shows, at the game's screen size, scaled to 1024 x 1024.
  engine::Texture2D testTexture();
  // A width x height copy: pixel i (row-major) is the source's bilinear sample at
  // (column / width, row / height).
  static engine::Texture2D ScaleTexture(const engine::Texture2D& source, int width, int height);
};
#endif
