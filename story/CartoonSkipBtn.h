#pragma once
// The cartoon's skip hint: an image and a text that fade in, hold and fade out together.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class TextMesh;
namespace ui {
class PackedSprite;
}
}  // namespace engine

class CartoonSkipBtn : public engine::Component {
 public:
  static constexpr float FadeSeconds = 0.2f;

  engine::ui::PackedSprite* image = nullptr;
  engine::TextMesh* text = nullptr;
  bool IsEnable = false;

  void Start() override;
  // Ignored while shown; the hint stays at least 1 s in all.
  void Enable(float duration, std::function<void()> disable_callback);
  // Fades out from where it stands; IsEnable keeps its value.
  void ForceHide();
  // The alpha of image and text, their colours kept.
  void SetAlpha(float a);
  float Alpha() const;

 private:
  engine::Routine Show(float duration, std::function<void()> disable_callback);
  engine::Routine FadeOut(float from);
  engine::RoutineHandle running_;
};
