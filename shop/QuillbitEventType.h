#pragma once
// Timed price events by kind; the remaining kinds arrive with the live events.
enum class QuillbitEventType : int {
  DiscountFurniture = 1,
  DiscountQuest = 3,
  DiscountItem = 4,
  InfinityEnergy = 5,
};
