#pragma once
// The stage files "TextAssets/TycoonGameData/{stage}-{sub}" (1-based, 1-1 to 240-3): the level-design
// columns joined by '|', a '+', then the tool part, whose first field holds one expected upgrade
// digit per station of the chapter. A server copy of a stage, when the backend holds one, wins over
// the shipped file.
//
// A missing file, a text without '+' and a tool part with fewer digits than the chapter's stations
// (or anything but a digit in a station's place) read as no stage (null, None or 0), with one log
// line naming the file.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tycoon/TycoonData.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonObjectType.h"
#include "tycoon/UpgradeRecommandMode.h"

struct TycoonStageDataLoader {
  using Row = std::vector<std::string>;
  using FullData = std::array<std::string, 2>;  // level-design part, tool part

  // One station's expected level in a stage.
  struct TycoonToolUpgradeData {
    TycoonObjectType type = TycoonObjectType::None;
    int level = 0;
    bool operator==(const TycoonToolUpgradeData&) const = default;
  };

  // The level-design columns of stage "{stageIndex + 1}-{subIndex + 1}"; nothing when that sub-stage
  // does not exist. Column 2 is the chapter, 8 the game sequence, 11 reads 1 for a key sub-stage.
  static std::optional<Row> LoadData(int stageIndex, int subIndex);
  static std::optional<Row> LoadData(std::string_view fileName);
  // The tool part's fields.
  static std::optional<Row> LoadToolData(int stageIndex, int subIndex);
  static std::optional<Row> LoadToolData(std::string_view fileName);
  // Both parts, unsplit.
  static std::optional<FullData> LoadFullData(int stageIndex, int subIndex);
  static std::optional<FullData> LoadFullData(std::string_view fileName);

  // Appends the entries of a compact game sequence ("kind~rest" joined by '-') to list, in order.
  static void LoadTycoonData(std::string_view sequence, std::vector<std::string>& list);
  // One compact entry: "0~item0_item1_item2_waitTime_isInfinityWait" is a customer, "1~seconds" a
  // pause. An entry that does not read becomes a pause of 0 s, with a log line.
  static TycoonData ConvertToTycoonData(std::string_view entry);
  // Between the compact sequence and its JSON form {"data_list": [{"i": 0, "data": "{...}"}, ...]}.
  // The conversion back stops at the first position "i" that no element holds.
  static std::string ConvertToJsonData(std::string_view simpleData);
  static std::string ConvertToSimpleData(std::string_view json);

  // Each station of the chapter with its digit, in the order the upgrade checks look for a shortfall;
  // empty for no chapter or for fewer digits than the chapter has stations.
  static std::vector<TycoonToolUpgradeData> GetSheetInfoForUpgrade(TycoonGameType type, const std::vector<int>& digits);
  // The level a stage expects of one station; 0 when the chapter has no such station.
  static int GetToolUpgradeLevel(TycoonObjectType type, int stageIndex, int subIndex);

  // The start screen's upgrade badge: Warning when the stage itself expects more of a station the
  // player holds, Recommand when one of the next two stages of the same chapter does, else None.
  // All three stages are read at the sub-stage the player is on for stageIndex.
  static UpgradeRecommandMode CheckUpgradeAlertType(int stageIndex);
  // Calls back once with the first station of stageIndex's section that falls short (Warning up to
  // stageIndex, Recommand after it), or (None, None).
  static void CheckUpgradeObjectType(int stageIndex,
                                     const std::function<void(TycoonObjectType, UpgradeRecommandMode)>& callback);
  // Whether the customers' orders, valued by the design sheet, add up to at least sheetScore.
  static bool IsValidClearScore(TycoonGameType type, std::string_view sequence, int sheetScore);
};
