#pragma once
// One recorded state of the currency bar: the currencies it showed and its depth then.
#include <vector>

#include "profile/CurrencyType.h"

struct InfoBarType {
  std::vector<CurrencyType> types;
  float layer = 0;
};
