#pragma once
// The three medal steps of a stage with the two gauges between them.
#include <array>

#include "engine/Component.h"

namespace engine::ui {
class PackedSprite;
}
class TycoonGameStart_Medal;

class TycoonGameStart_MedalProgress : public engine::Component {
 public:
  std::array<TycoonGameStart_Medal*, 3> medals{};
  engine::ui::PackedSprite* Ps_Gage_left = nullptr;
  engine::ui::PackedSprite* Ps_Gage_right = nullptr;

  void Set(int stageIndex);
};
