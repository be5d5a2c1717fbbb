#pragma once
// One day of the live-ops event, read from its day text: the levels joined by '|' (each
// "stage-sub", 1-based as players count them), a '+', then the reward as "type|val1|val2".
// "12-1|12-2|13-3+0|7|2" holds stages 12-1, 12-2 and 13-3 and furniture skin 2 of type 7.
// An empty text is a day without levels paying nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/LiveOpsLevelData.h"
#include "shop/LiveOpsRewardData.h"

class DateOfLiveOpsInformation {
 public:
  DateOfLiveOpsInformation() = default;

  // The day, or nothing with the reason in `error` when the text does not read: a non-empty text
  // without its '+' half, or a number that is not one.
  static std::optional<DateOfLiveOpsInformation> Read(std::string_view data, std::string* error = nullptr);

  // The two halves; false (with the reason) when a number does not read.
  bool SetStageData(std::string_view data, std::string* error = nullptr);
  bool SetRewardData(std::string_view data, std::string* error = nullptr);

  std::vector<LiveOpsLevelData> Levels;
  LiveOpsRewardData Reward;

  bool operator==(const DateOfLiveOpsInformation&) const = default;
};
