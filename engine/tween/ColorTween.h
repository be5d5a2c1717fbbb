#pragma once
// Tints or fades anything that implements ColorTarget. A fade drives the alpha only and keeps the
// colour the target holds at each step.
#include "engine/Color.h"
#include "engine/ColorTarget.h"
#include "engine/tween/Tween.h"

namespace engine {

class ColorTween final : public Tween {
 public:
  // Tints to `end` (all four channels).
  ColorTween(ColorTarget* target, Color end, float duration);
  // Fades the alpha to `alpha`.
  ColorTween(ColorTarget* target, float alpha, float duration);

 protected:
  void Capture() override;
  void Apply(float eased, bool atEnd) override;

 private:
  ColorTarget* target_;
  Color start_{};
  Color end_{};
  bool alphaOnly_;
};

}  // namespace engine
