#pragma once
// The store's booster rows; row i sells booster i.
#include <vector>

class StoreTycoonItem;

struct StoreTycoonItemInfo {
  std::vector<StoreTycoonItem*> items;

  // Shows every row and fills it; the store calls it each time it opens.
  void Initialize();
};
