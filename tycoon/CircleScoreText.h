#pragma once
// A level word (one sprite per level) that rises over a circle and fades away.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine::ui {
class PackedSprite;
}

class CircleScoreText : public engine::Component {
 public:
  std::vector<engine::ui::PackedSprite*> Ps_Texts;
  bool IsProcessing = false;

  void Start() override;
  // Ignored while one shows.
  void ShowText(int level);
  // Stops the rise at its next frame; the sprite stays where it is.
  void Break() { breaking_ = true; }

 private:
  engine::Routine Show(engine::ui::PackedSprite* sprite);
  bool breaking_ = false;
};
