#pragma once
// Anything that can be tinted or faded (packed sprites, sprite renderers, texts, skeletons, progress
// bars). Colour and fade tweens drive it through this interface.
#include "engine/Color.h"

namespace engine {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace engine
