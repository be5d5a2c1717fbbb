#pragma once
// A character's speech bubble that pops up with one of several localized lines.
#include <vector>

#include "engine/Component.h"
#include "story/CharacterMent.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

class CharacterDescription : public engine::Component {
 public:
  static constexpr float PopSeconds = 0.5f;

  std::vector<CharacterMent> characterMents;
  engine::Transform* Tf_Target = nullptr;
  engine::TextMesh* Text_target = nullptr;
  bool IsAnimation = false;

  // Ignored while the bubble pops; the record at `index` (clamped) says one of its lines.
  void RandomShow(int index);
};
