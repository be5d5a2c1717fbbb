#pragma once
// Photo mode over the house.
// First version: it opens over the house camera and closes with "Exit" (also the back key); the
// shutter, the review and the gallery save arrive with photo mode.
#include <functional>

#include "engine/Component.h"

namespace engine {
class Camera;
}

class CaptureUI : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/CaptureUI";

  engine::Camera* targetCamera = nullptr;
  bool IsChapterShareMode = false;

  void Initialize(engine::Camera* target, bool isChapterShareMode, std::function<void()> dieCallback);
  void Exit();
  const engine::HandlerTable& Handlers() const override;

 private:
  std::function<void()> DieCallback;
};
