#pragma once
// One slot of a store page: a product, the free video slot of a currency (index -1) or the slot that
// opens the full page (type None).
#include "shop/InAppItemType.h"

struct InAppItemListInfo {
  InAppItemType type = InAppItemType::None;
  int index = 0;

  bool operator==(const InAppItemListInfo&) const = default;
};
