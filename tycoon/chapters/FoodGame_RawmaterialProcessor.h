#pragma once
// A frying pan for meat or a pot for potatoes.
#include "tycoon/chapters/PlateCooker.h"

class FoodGame_RawmaterialProcessor : public PlateCooker {
 public:
  FoodGame_RawmaterialProcessor();
  bool& IsMeat = IsFirstSide;
  // The pan or pot itself.
  engine::GameObject* Go_Frypan = nullptr;

 protected:
  void ShowCooker(bool on) override;
};
