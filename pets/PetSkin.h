#pragma once
// One accessory a pet owns: its slot type, its index within the type and whether it is worn.
#include <functional>

#include "pets/PetCV.h"

class PetSkin {
 public:
  PetSkin(PetSkinType type, int index) : type(type), index(index) {}
  PetSkin(PetSkinType t, int i, bool e) : type(t), index(i), equip(e) {}

  // Answers false and changes nothing when the flag already is isEquip; else sets it and answers true.
  void Equip(bool isEquip, const std::function<void(bool)>& equipSuccessCallback);
  int Price() const { return PetCV::GetSkinPrice(type, index); }

  PetSkinType type;
  int index;
  bool equip = false;

  bool operator==(const PetSkin& other) const {
    return type == other.type && index == other.index && equip == other.equip;
  }
};
