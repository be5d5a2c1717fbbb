#pragma once
// One entry of a stage's game sequence: a customer with up to three orders, or a pause.
#include <string_view>

struct TycoonData {
  TycoonData() = default;
  // From the entry's texts. Each item and waitTime is -1 when its text is empty (or absent, or not a
  // number) and its value otherwise; isInfinityWait is true only for a non-zero number. A type that
  // does not read counts as a pause.
  TycoonData(std::string_view type, std::string_view item0 = {}, std::string_view item1 = {},
             std::string_view item2 = {}, std::string_view waitTime = {}, std::string_view isInfinityWait = {});

  int type = 1;  // 0 a customer arrives, 1 a pause
  // 1-based order numbers of the chapter; 0 or less is no item.
  int item0 = -1;
  int item1 = -1;
  int item2 = -1;
  // A customer's patience or a pause's length, in seconds; -1 when not given.
  int waitTime = -1;
  bool isInfinityWait = false;

  bool operator==(const TycoonData&) const = default;
};
