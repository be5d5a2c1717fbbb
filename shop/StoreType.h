#pragma once
// The store's tabs.
enum class StoreType : int {
  Cash = 0,
  Item = 1,  // tycoon boosters
  Candy = 2,
};
