#pragma once
// One owned furniture skin.
#include <functional>

#include "house/FurnitureSkinItemType.h"

class FurnitureSkin {
 public:
  FurnitureSkin() = default;
  FurnitureSkin(FurnitureSkinItemType type_, int index_, bool equip_ = false) : type(type_), index(index_), equip(equip_) {}

  FurnitureSkinItemType type = FurnitureSkinItemType::None;
  int index = 0;
  bool equip = false;

  // The candy price of this skin, with the running furniture discount.
  int Price() const;
  // Calls back false and changes nothing when the flag is already `isEquip`; else sets it and calls
  // back true.
  void Equip(bool isEquip, const std::function<void(bool)>& equipSuccessCallback);

  bool operator==(const FurnitureSkin&) const = default;
};
