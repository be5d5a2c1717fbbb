#pragma once
// A waffle iron or a pancake griddle: its animator stops, or cooks while the batter is raw.
#include "tycoon/chapters/PlateCooker.h"

class DessertGame_RawmaterialProcessor : public PlateCooker {
 public:
  DessertGame_RawmaterialProcessor();
  bool& IsWaffle = IsFirstSide;
  engine::Animator* Cooker = nullptr;

 protected:
  void ShowCooker(bool on) override;
  void CookerStop() override;
  void CookerCooking() override;
};
