#pragma once
// A tappable source (a paint pot, a flower colour, a garnish bowl): it only shows the look of its
// station's upgrade level; the chapter controller acts on the tap.
#include <vector>

#include "engine/Component.h"
#include "tycoon/TycoonObjectType.h"

class SpriteSwitcher;
namespace engine::ui {
class PackedSprite;
}

class TycoonGameUserTouchObject : public engine::Component {
 public:
  std::vector<engine::ui::PackedSprite*> Ps_MyItem;
  std::vector<SpriteSwitcher*> Switchers;
  TycoonObjectType type = TycoonObjectType::None;
  // Which of several like sources this is.
  int Index = 0;

  void Start() override;
};
