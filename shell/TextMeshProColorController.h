#pragma once
// Keeps its text at `color` every fixed step, so an animation of `color` shows on the text.
#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {
class TextMesh;
}

class TextMeshProColorController : public engine::Component {
 public:
  engine::Color color = engine::Color::White();
  engine::TextMesh* myText = nullptr;

  void Start() override;
  void FixedUpdate() override;
};
