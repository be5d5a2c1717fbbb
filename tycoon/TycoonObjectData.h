#pragma once
// One row of a station balance table: the values of upgrade levels 0 to 4.
#include <string_view>

#include "tycoon/TycoonText.h"

struct TycoonObjectData {
  TycoonObjectData() = default;
  // Each text is read as an integer; one that does not read counts as 0.
  TycoonObjectData(std::string_view v1, std::string_view v2, std::string_view v3, std::string_view v4,
                   std::string_view v5)
      : value1(Read(v1)), value2(Read(v2)), value3(Read(v3)), value4(Read(v4)), value5(Read(v5)) {}

  // 0 for a level outside 0 to 4.
  int GetValue(int level) const {
    switch (level) {
      case 0: return value1;
      case 1: return value2;
      case 2: return value3;
      case 3: return value4;
      case 4: return value5;
      default: return 0;
    }
  }

  int value1 = 0, value2 = 0, value3 = 0, value4 = 0, value5 = 0;

 private:
  static int Read(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return tycoon_text::ParseInt(text).value_or(0);
  }
};
