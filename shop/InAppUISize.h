#pragma once
// How much of a store column a slot takes.
enum class InAppUISize : int {
  Normal = 0,   // half a column
  Package = 1,  // a whole column
};
