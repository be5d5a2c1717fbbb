#pragma once
// A circular fill gauge with an end warning (the tycoon combo bar, stations' timers).
#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
namespace ui {
class CanvasImage;
}
}  // namespace engine

class CircleProgressBar : public engine::Component {
 public:
  bool IsShowEndEffect = false;
  engine::ui::CanvasImage* progress = nullptr;
  engine::Animator* MyAnimator = nullptr;

  float Value() const;
  // At or below the tycoon's end-effect share the warning shows.
  void SetValue(float value);
  // Touches the animator only when the warning is used and "on" changes.
  void ShowEndEffect(bool _on);
  void SetSprite(const std::string& target);

  void Start() override;
  void OnEnable() override { ShowEndEffect(false); }
  void OnDisable() override { ShowEndEffect(false); }
};
