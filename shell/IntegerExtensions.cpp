/*
 * Appends the English ordinal suffix to a number.
 */
#include "shell/IntegerExtensions.h"

#include <cstdlib>

std::string IntegerExtensions::DisplayWithSuffix(int num) {
  // abs keeps negative numbers on the same path: -11 gives 11, hence "-11th".
  const int lastTwo = std::abs(num % 100);
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    switch (lastTwo % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(num) + suffix;
}
