#pragma once
// English ordinals. No caller in the game at present.
#include <string>

struct IntegerExtensions {
  // "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th", "21st", "22nd", "111th".
  static std::string DisplayWithSuffix(int num);
};
