#pragma once
// The live-ops event the operators define in the chart "LiveOpsEvent": its window (start included,
// end excluded, to the hour) and its five days.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "shop/DateOfLiveOpsInformation.h"

struct LiveOpsChartReading;

class LiveOpsData {
 public:
  static constexpr int FullDateCount = 5;
  // The board's level spots: a day with more levels than this walks the character off the path.
  static constexpr int BoardSpotCount = 6;

  LiveOpsData(engine::DateTime start, engine::DateTime end,
              std::array<DateOfLiveOpsInformation, FullDateCount> days = {})
      : StartDate(start), EndDate(end), Day1(days[0]), Day2(days[1]), Day3(days[2]), Day4(days[3]), Day5(days[4]) {}

  // The window reads exactly as "yyyyMMddHH" and each day as its day text; nothing, with the
  // reason in `error`, when one of them does not.
  static std::optional<LiveOpsData> FromTexts(const std::string& start, const std::string& end,
                                              const std::array<std::string, FullDateCount>& days,
                                              std::string* error = nullptr);

  // What the game reads from the chart's rows (below).
  using ChartReading = LiveOpsChartReading;
  static LiveOpsChartReading ReadChart(const engine::Json& rows);
  // What the game would read from those rows without a word: one line each. Empty when the rows
  // read as the operators most likely meant them (or do not read at all).
  static std::vector<std::string> CheckChart(const engine::Json& rows);

  bool IsThisTimeInEventPeriod(engine::DateTime target) const { return StartDate <= target && target < EndDate; }
  // Days 0 to 3 are the first four; every other value is the fifth.
  const DateOfLiveOpsInformation& GetOpsInfo(int day) const;
  int GetDayOfLevelCount(int day) const { return static_cast<int>(GetOpsInfo(day).Levels.size()); }

  engine::DateTime StartDate;
  engine::DateTime EndDate;
  DateOfLiveOpsInformation Day1, Day2, Day3, Day4, Day5;
};

// The event of the chart's first row; nothing without rows (`stop` empty) or when that row does not
// read (`stop` says why).
struct LiveOpsChartReading {
  std::optional<LiveOpsData> data;
  std::string stop;
};
