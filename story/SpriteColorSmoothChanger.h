#pragma once
// Fades a packed sprite's colour from one colour to another over `duration` seconds of game time.
#include <functional>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine::ui {
class PackedSprite;
}

class SpriteColorSmoothChanger : public engine::Component {
 public:
  float duration = 0.5f;
  engine::ui::PackedSprite* Ps_Target = nullptr;

  void Play(engine::Color _startColor, engine::Color _endColor, std::function<void()> endCallback);

 private:
  engine::Routine Change(engine::Color from, engine::Color to, std::function<void()> endCallback);
  engine::RoutineHandle running_;
};
