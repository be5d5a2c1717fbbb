/*
 * Turns the event chart's first row into a window and five days, and separately lints a chart for
 * content that reads but would misbehave in the game. Reading is all or nothing: the first text
 * that does not parse stops it and supplies the reason. The lint goes through the same reader
 * first, so it judges exactly the values the game would use, then compares them with the board,
 * the shipped stages, the house layout and the known reward kinds.
 */
#include "shop/LiveOpsData.h"

#include "house/FurnitureSkinItemType.h"
#include "house/HouseLayout.h"
#include "pets/PetCV.h"
#include "profile/RewardType.h"
#include "tycoon/TycoonStageDataLoader.h"

namespace {

constexpr int kPetReward = static_cast<int>(RewardType::pet);
constexpr int kLastRewardType = static_cast<int>(RewardType::Currency_PetAction);

// Days are 0-based in code and 1-based in the chart: day 0 is column day1.
std::string DayName(int day) { return "day" + std::to_string(day + 1); }

// Skins per furniture type as the house lays them out; empty when the layout does not read.
std::vector<int> SkinCounts() {
  // Indexed by furniture type. A type the layout does not list keeps 0, so any skin named for it
  // is reported as missing.
  std::vector<int> counts(FurnitureSkinItemTypeCount, 0);
  const auto layout = HouseLayout::Load();
  if (!layout) return counts;
  const engine::Json& spots = engine::json::Get(*layout, "spots");
  if (!spots.is_array()) return counts;
  for (const engine::Json& spot : spots) {
    // Types outside the table are passed over, which keeps the index below in range; of two spots
    // with the same type the later count stands.
    const int type = engine::json::GetInt(spot, "type");
    if (type > 0 && type < FurnitureSkinItemTypeCount) counts[type] = engine::json::GetInt(spot, "skinCount");
  }
  return counts;
}

void CheckReward(const std::string& day, const LiveOpsRewardData& reward, const std::vector<int>& skinCounts,
                 std::vector<std::string>& findings) {
  const std::string where = day + "'s reward ";
  if (reward.type == LiveOpsRewardType::Furniture) {
    // The type is checked before it is used as an index into the counts. Skins are 0-based: a type
    // with 3 skins accepts 0 to 2.
    if (reward.val1 <= 0 || reward.val1 >= FurnitureSkinItemTypeCount) {
      findings.push_back(where + "names furniture type " + std::to_string(reward.val1) + ", which the house has not");
    } else if (reward.val2 < 0 || reward.val2 >= skinCounts[reward.val1]) {
      findings.push_back(where + "names skin " + std::to_string(reward.val2) + " of furniture type " +
                         std::to_string(reward.val1) + ", which has " + std::to_string(skinCounts[reward.val1]) +
                         " skins");
    }
    return;
  }
  if (reward.type != LiveOpsRewardType::NormalReward) {
    findings.push_back(where + "has reward type " + std::to_string(static_cast<int>(reward.type)) +
                       " (0 furniture, 1 ordinary); it pays as an ordinary reward");
    return;
  }
  if (reward.val1 < 0 || reward.val1 > kLastRewardType) {
    findings.push_back(where + "names reward kind " + std::to_string(reward.val1) + ", which does not exist");
  } else if (reward.val1 == kPetReward) {
    // For a pet the second value names its kind, so 0 is valid here, while for the other kinds it
    // is an amount and must be positive.
    if (reward.val2 < 0 || reward.val2 >= PetCV::FullCount)
      findings.push_back(where + "names pet kind " + std::to_string(reward.val2) + ", which does not exist");
  } else if (reward.val2 <= 0) {
    findings.push_back(where + "pays an amount of " + std::to_string(reward.val2));
  }
}

}  // namespace

std::optional<LiveOpsData> LiveOpsData::FromTexts(const std::string& start, const std::string& end,
                                                  const std::array<std::string, FullDateCount>& days,
                                                  std::string* error) {
  // Both ends are parsed before the check, and the message quotes both, so it does not matter
  // which one failed.
  const auto startDate = engine::DateTime::ParseExact(start, "yyyyMMddHH");
  const auto endDate = engine::DateTime::ParseExact(end, "yyyyMMddHH");
  if (!startDate || !endDate) {
    if (error) *error = "the window \"" + start + "\" to \"" + end + "\" does not read as yyyyMMddHH";
    return std::nullopt;
  }
  std::array<DateOfLiveOpsInformation, FullDateCount> read;
  for (int day = 0; day < FullDateCount; ++day) {
    std::string reason;
    auto info = DateOfLiveOpsInformation::Read(days[static_cast<std::size_t>(day)], &reason);
    if (!info) {
      // The day's own reason is prefixed with its column name, so the operator can find the cell.
      if (error) *error = DayName(day) + ": " + reason;
      return std::nullopt;
    }
    read[static_cast<std::size_t>(day)] = std::move(*info);
  }
  return LiveOpsData(*startDate, *endDate, std::move(read));
}

LiveOpsData::ChartReading LiveOpsData::ReadChart(const engine::Json& rows) {
  ChartReading reading;
  // No rows leaves both data and reason empty, which lets a caller tell an absent event from a
  // broken one.
  if (!rows.is_array() || rows.empty()) return reading;
  const engine::Json& first = rows.front();
  std::array<std::string, FullDateCount> days;
  for (int day = 0; day < FullDateCount; ++day)
    days[static_cast<std::size_t>(day)] = engine::json::TypedString(first, DayName(day));
  reading.data = FromTexts(engine::json::TypedString(first, "start"), engine::json::TypedString(first, "end"), days,
                           &reading.stop);
  return reading;
}

std::vector<std::string> LiveOpsData::CheckChart(const engine::Json& rows) {
  std::vector<std::string> findings;
  const ChartReading reading = ReadChart(rows);
  // A row that does not parse has nothing to lint; its reason is in the reading's stop text.
  if (!reading.data) return findings;
  const LiveOpsData& data = *reading.data;
  // The first row is the one read, so the loop starts at index 1, which is reported as row 2.
  for (std::size_t row = 1; row < rows.size(); ++row)
    findings.push_back("row " + std::to_string(row + 1) + " is ignored: the game reads the first row only");
  // The length is looked at only when the order is right, so a reversed window gives one finding
  // and not two. From 2024010100 to 2024010600 is exactly five days and passes; ending at
  // 2024010523 does not.
  if (data.EndDate <= data.StartDate) {
    findings.push_back("the window ends at or before its start");
  } else if ((data.EndDate - data.StartDate).TotalDays() < FullDateCount) {
    findings.push_back("the window is shorter than five days, so the last days cannot all be played");
  }
  if (data.StartDate.Hour() != 0)
    findings.push_back("the window starts at hour " + std::to_string(data.StartDate.Hour()) +
                       ", not 00, but the board opens each day at midnight");
  const std::vector<int> skinCounts = SkinCounts();
  for (int day = 0; day < FullDateCount; ++day) {
    const DateOfLiveOpsInformation& info = data.GetOpsInfo(day);
    const std::string name = DayName(day);
    if (static_cast<int>(info.Levels.size()) > BoardSpotCount)
      findings.push_back(name + " has " + std::to_string(info.Levels.size()) + " levels but the board has " +
                         std::to_string(BoardSpotCount) + " spots");
    // Stage indices are printed 1-based: stage 0 with sub-stage 4 is reported as 1-5.
    for (const LiveOpsLevelData& level : info.Levels)
      if (!TycoonStageDataLoader::LoadData(level.StageIndex, level.StageSubIndex))
        findings.push_back(name + " names stage " + std::to_string(level.StageIndex + 1) + "-" +
                           std::to_string(level.StageSubIndex + 1) + ", which has no shipped stage file");
    // The reward is checked only for a day that has levels to clear.
    if (!info.Levels.empty()) CheckReward(name, info.Reward, skinCounts, findings);
  }
  return findings;
}

const DateOfLiveOpsInformation& LiveOpsData::GetOpsInfo(int day) const {
  switch (day) {
    case 0: return Day1;
    case 1: return Day2;
    case 2: return Day3;
    case 3: return Day4;
    default: return Day5;
  }
}
