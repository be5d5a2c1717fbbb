#pragma once
// One accessory's art: its type, its index within the type and the image drawn with its size.
#include <string>

#include "pets/PetCV.h"

struct PetSkinAsset {
  int index = 0;
  PetSkinType skinType = PetSkinType::Hat;
  std::string sprite;
  float width = 0;
  float height = 0;
};
