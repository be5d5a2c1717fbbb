#include "tycoon/TycoonStageDataLoader.h"

std::optional<TycoonStageDataLoader::Row> TycoonStageDataLoader::LoadData(int index, int subIndex) {
  if (index < 0 || subIndex < 0 || !RowSource) return std::nullopt;
  return RowSource(index, subIndex);
}

int TycoonStageDataLoader::GetToolUpgradeLevel(TycoonObjectType type, int stageIndex, int stageSubIndex) {
  return ToolLevelSource ? ToolLevelSource(type, stageIndex, stageSubIndex) : 0;
}
