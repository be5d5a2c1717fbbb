#pragma once
// The food on a cooker of a two-sided plate chapter; it knows its side.
#include "tycoon/TycoonGameRawmaterial.h"

class PlateRawmaterial : public TycoonGameRawmaterial {
 public:
  // The first side (meat, waffle) or the second (potato, pancake).
  bool IsFirstSide = true;
};
