#pragma once
// Where one accessory type attaches on a pet's skeleton: the slot that shows it, and the template
// attachment (in the named skin of the model) that gives its place, size and attachment name.
#include <string>

#include "pets/PetCV.h"

struct EquipHook {
  PetSkinType type = PetSkinType::Hat;
  std::string slot;
  std::string templateSkin;
  std::string templateAttachment;
};
