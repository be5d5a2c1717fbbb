#pragma once
// One layer of the dish in an oven (the chicken or one garnish): a look per cook level, raw, baked
// and burnt, and its burn warning.
#include "engine/Component.h"

class SpriteSwitcher;
namespace engine {
class Animator;
}

class GardenPartyGame_ChickenRawmaterial : public engine::Component {
 public:
  SpriteSwitcher* Item = nullptr;
  engine::Animator* BreakWarningAnim = nullptr;

  void Hide(bool state);
  void SetLevel(int level);
  // Only on a shown layer with a shown warning, and only when the value differs.
  void SetWarning(bool on);
  bool Shown() const;
};
