#pragma once
// The stage files' rows.
//
// First version: the stage files and their reader arrive with the tycoon chapters; until then rows and
// tool levels come from a source that the caller sets (the tests' fixture stages), and without one no
// stage row exists.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tycoon/TycoonObjectType.h"

struct TycoonStageDataLoader {
  using Row = std::vector<std::string>;

  static inline std::function<std::optional<Row>(int index, int subIndex)> RowSource;
  static inline std::function<int(TycoonObjectType type, int stageIndex, int stageSubIndex)> ToolLevelSource;

  // The data row of stage "{index + 1}-{subIndex + 1}"; nothing when that sub-stage does not exist.
  // Column 11 reads 1 for a key sub-stage.
  static std::optional<Row> LoadData(int index, int subIndex);
  // The station level a stage fixes for itself (live-ops games); 0 when it names none.
  static int GetToolUpgradeLevel(TycoonObjectType type, int stageIndex, int stageSubIndex);
};
