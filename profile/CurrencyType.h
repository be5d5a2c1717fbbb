#pragma once
// A currency as screens and prices name it. Both candy values read and write the same field; they
// differ only in which of the bar's two icons shows it. Rank cash has no currency type.
enum class CurrencyType : int {
  Upgrade = 0,
  Cash = 1,
  GamePlay = 2,
  PetAction = 3,
  Decoration_Right = 4,
  Decoration_Left = 5,
  Story = 6,
  Key = 7,
};
