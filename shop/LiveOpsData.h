#pragma once
// The live-ops event the operators define in the chart "LiveOpsEvent": its window (start included,
// end excluded, to the hour) and the texts of its five days.
//
// First version: the window and the day texts as the chart gives them; the days' levels and
// rewards arrive with the live-ops event.
#include <array>
#include <optional>
#include <string>

#include "engine/DateTime.h"

class LiveOpsData {
 public:
  static constexpr int FullDateCount = 5;

  LiveOpsData(engine::DateTime start, engine::DateTime end, std::array<std::string, FullDateCount> days)
      : StartDate(start), EndDate(end), DayTexts(std::move(days)) {}
  // The window reads exactly as "yyyyMMddHH"; nothing when either date does not.
  static std::optional<LiveOpsData> FromTexts(const std::string& start, const std::string& end,
                                              std::array<std::string, FullDateCount> days);

  bool IsThisTimeInEventPeriod(engine::DateTime target) const { return StartDate <= target && target < EndDate; }

  engine::DateTime StartDate;
  engine::DateTime EndDate;
  std::array<std::string, FullDateCount> DayTexts;
};
