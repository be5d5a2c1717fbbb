#pragma once
// Reads and caches the five station balance tables "TextAssets/TycoonCVData/{name}": one line per
// station, "type name,level0,level1,level2,level3,level4".
#include <map>
#include <string_view>

#include "tycoon/TycoonObjectData.h"
#include "tycoon/TycoonObjectType.h"

struct TycoonCVDataLoader {
  enum class DataType : int { OpenLevel = 0, Score = 1, Time = 2, Amount = 3, Price = 4 };
  static std::string_view DataTypeName(DataType type);

  // Filled table by table on first use.
  static inline std::map<DataType, std::map<TycoonObjectType, TycoonObjectData>> TycoonObjectDataList;

  // The cached table, read on first use; a missing file gives an empty table. Lines with fewer than
  // six fields or an unknown station name are skipped, and a repeated station keeps its first line,
  // each with a log line.
  static const std::map<TycoonObjectType, TycoonObjectData>& GetTycoonObjectList(DataType type);
};
