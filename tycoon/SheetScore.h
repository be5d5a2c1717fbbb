#pragma once
// The design sheet's gold value of a 1-based order number at the player's station levels, used to
// check that a stage's customers can pay its score goal. Chapter 6 numbers its items as the orders
// do (5 a drink, 6 a cake).
#include "tycoon/TycoonGameType.h"

struct SheetScore {
  // 0 for no item or an order number the chapter does not have.
  static int Get(TycoonGameType gametype, int item);
};
