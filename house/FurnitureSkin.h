#pragma once
// One owned furniture skin.
#include "house/FurnitureSkinItemType.h"

class FurnitureSkin {
 public:
  FurnitureSkin() = default;
  FurnitureSkin(FurnitureSkinItemType type_, int index_, bool equip_ = false) : type(type_), index(index_), equip(equip_) {}

  FurnitureSkinItemType type = FurnitureSkinItemType::None;
  int index = 0;
  bool equip = false;

  bool operator==(const FurnitureSkin&) const = default;
};
