#pragma once
// Timed price events by kind.
enum class QuillbitEventType : int {
  IncreasePetCareCandy = 0,
  DiscountFurniture = 1,
  DiscountPet = 2,
  DiscountQuest = 3,
  DiscountItem = 4,
  InfinityEnergy = 5,
  DiscountPetDeco = 6,
};
