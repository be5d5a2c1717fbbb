#pragma once
// One played tycoon stage: its 0-based index and the medals earned on it (0 to 3).
class StageInfo {
 public:
  StageInfo() = default;
  StageInfo(int stageIndex, int subStageIndex) : StageIndex(stageIndex), SubStageIndex(subStageIndex) {}

  // No upper bound: a fourth clear of a three-medal stage reads 4.
  void IncreaseSubStageIndex() { ++SubStageIndex; }

  int StageIndex = 0;
  int SubStageIndex = 0;

  bool operator==(const StageInfo&) const = default;
};
