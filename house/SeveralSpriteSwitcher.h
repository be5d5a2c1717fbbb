#pragma once
// Several sprite switchers that change together (a furniture drawn as several sprites).
#include <vector>

#include "engine/Component.h"

class SpriteSwitcher;

class SeveralSpriteSwitcher : public engine::Component {
 public:
  std::vector<SpriteSwitcher*> Switchers;

  void SwitchSprite(int index);
};
