#pragma once
// One level of a live-ops day: a tycoon stage and sub-stage, both 0-based.
struct LiveOpsLevelData {
  int StageIndex = 0;
  int StageSubIndex = 0;

  bool operator==(const LiveOpsLevelData&) const = default;
};
