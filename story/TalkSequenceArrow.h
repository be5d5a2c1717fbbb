#pragma once
// The dialogue's next arrow: it blinks, turning clear and white in turn every `waitTime` seconds.
#include "engine/Component.h"

namespace engine::ui {
class PackedSprite;
}

class TalkSequenceArrow : public engine::Component {
 public:
  engine::ui::PackedSprite* Ps_Arrow = nullptr;
  float waitTime = 0.5f;
  float checker = 0;
  bool IsWhite = false;

  void OnEnable() override;
  void FixedUpdate() override;
};
