#pragma once
// One scripted action of a quest's pet step: its place in the playing order, which action, and how
// many times its clip plays in a row.
#include <string>

#include "pets/PetCV.h"

struct FreeAction {
  int index = 0;
  int actionIndex = 0;
  int repeatCount = 0;

  FreeAction(int _index, int _actionIndex, int _repeatCount)
      : index(_index), actionIndex(_actionIndex), repeatCount(_repeatCount) {}

  // The clip of an action for a pet category; empty for an action outside 0..7.
  static std::string Clip(int actionIndex, PETCATEGORY category);
};
